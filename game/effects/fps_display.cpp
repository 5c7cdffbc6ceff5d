#include "game/effects/fps_display.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/ui/gui.h"

namespace game {

namespace {
// How far each frame moves the smoothed value towards the frame's own time.
constexpr float kSmoothing = 0.1f;
}  // namespace

void FPSDisplay::Describe(ls::Schema& s) { s.Field("deltaTime", deltaTime); }

void FPSDisplay::OnUpdate() { deltaTime += (ls::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing; }

std::string FPSDisplay::Caption(float deltaTime) {
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

std::string FPSDisplay::Figures(const ls::FrameStats& stats, float frameMs) {
    const float game = std::max(frameMs - stats.shadowMs - stats.sceneMs - stats.uiMs, 0.0f);
    return fmt::format("{} draws ({} shadow), {:.0f}k triangles | game {:.1f}, shadow {:.1f}, scene {:.1f}, UI {:.1f} ms",
                       stats.drawCalls, stats.shadowDrawCalls, static_cast<double>(stats.triangles) / 1000.0, game,
                       stats.shadowMs, stats.sceneMs, stats.uiMs);
}

void FPSDisplay::OnEnable() {
    if (auto* render = ls::Application::Current().FindSubsystem<ls::RenderSystem>()) render->SetStageFences(true);
}

void FPSDisplay::OnDisable() {
    if (auto* render = ls::Application::Current().FindSubsystem<ls::RenderSystem>()) render->SetStageFences(false);
}

ls::Rect FPSDisplay::LabelRect(int width, int height) {
    return {0, 0, static_cast<float>(width), static_cast<float>(height * 2 / 100)};
}

int FPSDisplay::FontSize(int height) { return height * 8 / 100; }

void FPSDisplay::OnGui() {
    const int height = ls::Gui::ScreenHeight();
    ls::GuiStyle style;
    style.fontSize = static_cast<float>(FontSize(height));
    style.alignment = ls::TextAnchor::UpperCenter;
    style.textColor = ls::Color{2.0f, 0.0f, 0.5f, 1.0f};
    const ls::Rect label = LabelRect(ls::Gui::ScreenWidth(), height);
    ls::Gui::Label(label, Caption(deltaTime), style);
    if (const auto* render = ls::Application::Current().FindSubsystem<ls::RenderSystem>(); render && render->drawing()) {
        ls::GuiStyle small = style;
        small.fontSize = style.fontSize * 0.4f;
        const ls::Rect below{label.x, label.y + style.fontSize * 1.1f, label.width, label.height};
        // The last frame's own time, not the smoothed one, against the last frame's split.
        ls::Gui::Label(below, Figures(render->stats(), ls::Time::UnscaledDeltaTime() * 1000.0f), small);
    }
}

}  // namespace game

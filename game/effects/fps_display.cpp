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
// Where the lines go, as fractions of the screen's height: right of the zoom slider, below the pause
// button, the menus' top bar and the mission's hint line, well left of the timer in the middle of the
// top row.
constexpr float kLeft = 0.16f;
constexpr float kTop = 0.2f;
constexpr float kWidth = 0.6f;
// Line height per font size.
constexpr float kLineSpacing = 1.25f;
}  // namespace

// Moves a tenth of the way to the new frame time: from 0.010 s, a frame of 0.020 s gives 0.011 s.
// Unscaled time keeps the reading going while the game is paused.
void FPSDisplay::OnUpdate() { deltaTime += (ls::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing; }

std::string FPSDisplay::Caption(float deltaTime) {
    // deltaTime is 0 until the first update unless authored otherwise; the caption then reads 0
    // fps instead of dividing by zero.
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

std::string FPSDisplay::Figures(const ls::FrameStats& stats, float frameMs) {
    const float game = std::max(frameMs - stats.shadowMs - stats.sceneMs - stats.uiMs, 0.0f);
    return fmt::format(
        "{} draws ({} shadow), {:.0f}k triangles | game {:.1f}, shadow {:.1f}, scene {:.1f}, UI {:.1f} ms",
        stats.drawCalls, stats.shadowDrawCalls, static_cast<double>(stats.triangles) / 1000.0, game,
        stats.shadowMs, stats.sceneMs, stats.uiMs);
}

void FPSDisplay::OnEnable() {
    if (auto* render = ls::Application::Current().FindSubsystem<ls::RenderSystem>())
        render->SetStageFences(true);
}

void FPSDisplay::OnDisable() {
    if (auto* render = ls::Application::Current().FindSubsystem<ls::RenderSystem>())
        render->SetStageFences(false);
}

std::vector<std::string> FPSDisplay::Lines() const {
    std::vector<std::string> lines{Caption(deltaTime)};
    const auto* render = ls::Application::Current().FindSubsystem<ls::RenderSystem>();
    if (render == nullptr || !render->drawing()) return lines;
    // The last frame's own time, not the smoothed one, against the last frame's split.
    const std::string figures = Figures(render->stats(), ls::Time::UnscaledDeltaTime() * 1000.0f);
    const std::size_t bar = figures.find(" | ");
    lines.push_back(figures.substr(0, bar));
    if (bar != std::string::npos) lines.push_back(figures.substr(bar + 3));
    return lines;
}

ls::Rect FPSDisplay::LineRect(int width, int height, int line) {
    const float h = static_cast<float>(height);
    const float lineHeight = static_cast<float>(FontSize(height)) * kLineSpacing;
    const float left = h * kLeft;
    return {left, h * kTop + lineHeight * static_cast<float>(line),
            std::min(h * kWidth, static_cast<float>(width) / 2 - left), lineHeight};
}

int FPSDisplay::FontSize(int height) { return height * 3 / 100; }

void FPSDisplay::OnGui() {
    const int width = ls::Gui::ScreenWidth();
    const int height = ls::Gui::ScreenHeight();
    ls::GuiStyle style;
    style.fontSize = static_cast<float>(FontSize(height));
    style.alignment = ls::TextAnchor::UpperLeft;
    style.textColor = ls::Color{2.0f, 0.0f, 0.5f, 1.0f};
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        ls::Gui::Label(LineRect(width, height, static_cast<int>(i)), lines[i], style);
}

}  // namespace game

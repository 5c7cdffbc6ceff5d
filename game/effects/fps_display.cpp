/*
 * OnUpdate folds each frame's real time into a running average, and OnGui draws that average with
 * a layout computed from the current screen size.
 */
#include "game/effects/fps_display.h"

#include <fmt/format.h>

#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/ui/gui.h"

namespace game {

namespace {
// How far each frame moves the smoothed value towards the frame's own time.
constexpr float kSmoothing = 0.1f;
}  // namespace

void FPSDisplay::Describe(ls::Schema& s) { s.Field("deltaTime", deltaTime); }

// Moves a tenth of the way to the new frame time: from 0.010 s, a frame of 0.020 s gives 0.011 s.
// Unscaled time keeps the reading going while the game is paused.
void FPSDisplay::OnUpdate() { deltaTime += (ls::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing; }

std::string FPSDisplay::Caption(float deltaTime) {
    // deltaTime is 0 until the first update unless authored otherwise; the caption then reads 0
    // fps instead of dividing by zero.
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

ls::Rect FPSDisplay::LabelRect(int width, int height) {
    // Integer arithmetic, rounded down: a height of 1080 gives 2160 / 100 = 21 pixels.
    return {0, 0, static_cast<float>(width), static_cast<float>(height * 2 / 100)};
}

int FPSDisplay::FontSize(int height) { return height * 8 / 100; }

void FPSDisplay::OnGui() {
    const int height = ls::Gui::ScreenHeight();
    ls::GuiStyle style;
    style.fontSize = static_cast<float>(FontSize(height));
    style.alignment = ls::TextAnchor::UpperCenter;
    style.textColor = ls::Color{2.0f, 0.0f, 0.5f, 1.0f};
    ls::Gui::Label(LabelRect(ls::Gui::ScreenWidth(), height), Caption(deltaTime), style);
}

}  // namespace game

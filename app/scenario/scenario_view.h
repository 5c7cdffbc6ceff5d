#pragma once
// What a scenario draws into. Headless scenarios draw nothing until one asks for a screenshot; then
// they draw off screen (SDL's offscreen driver, whatever display there is) from the start. With
// --window the scenario plays in the game's window, paced to the target frame rate, for a person to
// watch. Either way the clock stays the scenario's fixed one, so a run is the same with or without it.
// Events put on SDL's queue (a scenario's person commands) reach the game the window's way, through
// SdlInput, whether there is a window or not.

#include <iosfwd>
#include <memory>

#include "app/game_window.h"
#include "app/sdl_input.h"
#include "engine/render/window.h"

namespace longshot {

class ScenarioView {
  public:
    /// Draws nothing; SDL's event queue is read all the same once a person command has opened it.
    ScenarioView();
    ~ScenarioView();
    ScenarioView(const ScenarioView&) = delete;
    ScenarioView& operator=(const ScenarioView&) = delete;

    /// Opens an offscreen window of 1280 x 720 and draws into it; false after one line on `err`.
    bool OpenOffscreen(std::ostream& err);
    /// Opens the game's window; false after one line on `err`.
    bool OpenWindow(std::ostream& err);

    /// Whatever comes before a frame: the window's pacing and events (without the window, the events on
    /// SDL's queue when it is open, handled as the window handles them). False once the window is closed.
    bool BeginFrame();
    /// A frame can be drawn and saved.
    bool drawing() const { return offscreen != nullptr || window != nullptr; }

  private:
    SdlInput input;  // the events of a run without the game's window
    std::unique_ptr<ls::Window> offscreen;
    std::unique_ptr<GameWindow> window;
};

}  // namespace longshot

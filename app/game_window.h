#pragma once
// The window of a windowed run: the SDL window with the renderer drawing into it, its events fed to the
// input layer and the UI, frames paced to the target frame rate, and the frame loop held while the
// window is minimised. Headless runs make none.

#include <iosfwd>
#include <memory>

#include "app/sdl_input.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/window.h"

namespace longshot {

class GameWindow {
  public:
    /// Opens the window (1280 x 720, resizable; F11 toggles fullscreen) and attaches the current
    /// application's renderer to it; the application then runs on the wall clock and opens links with
    /// the desktop's opener. Returns null after one line on `err` when there is no window to be had (no
    /// display, no GL 3.3).
    static std::unique_ptr<GameWindow> Open(std::ostream& err);
    /// Detaches the renderer and closes the window. Pitfall: destroy it before the application.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Waits until the next frame is due, then hands the window's events to the input layer and the UI.
    /// While the window is minimised it sleeps until the window comes back, running no frame. Returns
    /// false once the player has closed the window.
    bool BeginFrame();

    ls::Window& window() { return *sdlWindow; }

  private:
    GameWindow(std::unique_ptr<ls::Window> window);
    void ShareViewSize();
    void FollowTextFocus();
    void FollowSleepTimeout();

    std::unique_ptr<ls::Window> sdlWindow;
    SdlInput input;
    ls::FramePacer pacer;
    bool textInputOn = false;
    int sleepTimeout = 0;  // as last applied; 0 is never a platform value
};

}  // namespace longshot

#include "app/game_window.h"

#include <cstdlib>
#include <ostream>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace longshot {

namespace {

// How long one wait for events lasts while the window is minimised, in milliseconds.
constexpr int kMinimisedWaitMs = 100;

// SDL falls back to drawing off screen when there is no display; that is only wanted when asked for.
bool OffscreenUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return (name == "offscreen" || name == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(std::ostream& err) {
    std::unique_ptr<ls::Window> window = ls::Window::Open(ls::WindowDesc{});
    if (!window) {
        err << "longshot: cannot open the game's window (see the line above); without a display, run "
               "longshot --headless\n";
        return nullptr;
    }
    if (OffscreenUnasked()) {
        err << "longshot: there is no display to open the game's window on; run longshot --headless, or set "
               "SDL_VIDEODRIVER=offscreen to draw off screen\n";
        return nullptr;
    }
    ls::Application& app = ls::Application::Current();
    if (!app.GetSubsystem<ls::RenderSystem>().Attach(window.get())) {
        err << "longshot: the renderer cannot draw in this window (see the lines above)\n";
        return nullptr;
    }
    app.UseWallClock(true);
    app.GetSubsystem<ls::Platform>().SetLinkOpener(ls::OpenWithDesktop);
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(window)));
}

GameWindow::GameWindow(std::unique_ptr<ls::Window> window)
    : sdlWindow(std::move(window)),
      input(ls::Input(), ls::Ui()),
      textInputOn(SDL_IsTextInputActive() == SDL_TRUE) {
    pacer.SetTargetFrameRate(ls::Time::TargetFrameRate());
}

GameWindow::~GameWindow() {
    // The renderer's GPU objects must go while the window's context is still there.
    ls::Application& app = ls::Application::Current();
    if (auto* render = app.FindSubsystem<ls::RenderSystem>(); render && render->window() == sdlWindow.get())
        render->Attach(nullptr);
    app.GetSubsystem<ls::Platform>().SetLinkOpener({});
}

bool GameWindow::BeginFrame() {
    // A new rate restarts the pacer's schedule, so it is only handed over when it changed.
    if (pacer.targetFrameRate() != ls::Time::TargetFrameRate())
        pacer.SetTargetFrameRate(ls::Time::TargetFrameRate());
#ifndef __EMSCRIPTEN__
    // The browser calls each frame when it is due, and never while the page is hidden.
    pacer.WaitForNextFrame();
#endif
    ShareViewSize();
    const ls::EventForwarder forward = [this](const SDL_Event& event) { input.Handle(event); };
    sdlWindow->PollEvents(forward);
#ifndef __EMSCRIPTEN__
    if (sdlWindow->minimised()) {
        while (sdlWindow->minimised() && !sdlWindow->quitRequested())
            sdlWindow->WaitEvents(kMinimisedWaitMs, forward);
        // The time spent minimised belongs to no frame: the game carries on where it stopped.
        ls::Application::Current().UseWallClock(true);
        pacer.SetTargetFrameRate(pacer.targetFrameRate());
        ShareViewSize();
    }
#endif
    FollowTextFocus();
    FollowSleepTimeout();
    return !sdlWindow->quitRequested();
}

void GameWindow::ShareViewSize() {
    int units = 0;
    SDL_GetWindowSize(sdlWindow->handle(), &units, nullptr);
    const int pixels = sdlWindow->width();
    input.SetViewSize(pixels, sdlWindow->height(),
                      units > 0 ? static_cast<float>(pixels) / static_cast<float>(units) : 1.0f);
}

void GameWindow::FollowTextFocus() {
    // Text input events (and, on phones, the on-screen keyboard) only while a text input has the focus.
    const bool wanted = ls::Ui().focusedInput() != nullptr;
    if (wanted == textInputOn) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    textInputOn = wanted;
}

void GameWindow::FollowSleepTimeout() {
    const int wanted = ls::Application::Current().GetSubsystem<ls::Platform>().sleepTimeout();
    if (wanted == sleepTimeout) return;
    if (wanted == ls::kSleepTimeoutNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    sleepTimeout = wanted;
}

}  // namespace longshot

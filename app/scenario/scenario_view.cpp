/*
 * Gives a scenario run something to draw into and passes SDL's events on to the game.
 * OpenOffscreen or OpenWindow chooses the surface; with neither, nothing is drawn. BeginFrame then
 * goes by which pointer is set, the game's window first, and falls back to bare queue polling when
 * both are null.
 */
#include "app/scenario/scenario_view.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_hints.h>

#include <ostream>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace longshot {

ScenarioView::ScenarioView() : input(ls::Input(), ls::Ui()) {}

ScenarioView::~ScenarioView() {
    // The renderer's GPU objects go while the context is still there.
    if (!offscreen) return;
    auto& render = ls::Application::Current().GetSubsystem<ls::RenderSystem>();
    // Detaches only if the renderer still draws into this window, leaving a later attachment
    // alone. Members are destroyed after this body, so the window still exists here.
    if (render.window() == offscreen.get()) render.Attach(nullptr);
}

bool ScenarioView::OpenOffscreen(std::ostream& err) {
    // Off screen even where there is a display: a scenario's pictures never depend on it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    offscreen = ls::Window::Open(ls::WindowDesc{.title = "Longshot scenario", .resizable = false});
    if (!offscreen) {
        err << "scenario: cannot draw off screen for its screenshots (see the line above)\n";
        return false;
    }
    if (!ls::Application::Current().GetSubsystem<ls::RenderSystem>().Attach(offscreen.get())) {
        err << "scenario: the renderer cannot draw off screen (see the lines above)\n";
        // Without the reset, drawing() would report true for a window the renderer refused.
        offscreen.reset();
        return false;
    }
    return true;
}

bool ScenarioView::OpenWindow(std::ostream& err) {
    window = GameWindow::Open(err);
    if (!window) return false;
    ls::Application::Current().UseWallClock(false);
    return true;
}

bool ScenarioView::BeginFrame() {
    if (window) return window->BeginFrame();
    const ls::UiSystem& ui = ls::Ui();
    // SdlInput needs the current height to flip y: in a 720-pixel view, window y 0 becomes 719.5
    // from the bottom.
    input.SetViewSize(ui.screenWidth(), ui.screenHeight());
    const ls::EventForwarder forward = [this](const SDL_Event& event) { input.Handle(event); };
    if (offscreen) {
        offscreen->PollEvents(forward);
    } else if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        // A person command has opened SDL's queue.
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) forward(event);
    }
    return true;
}

}  // namespace longshot

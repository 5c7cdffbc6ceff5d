#pragma once
// The game's window and its GL context (SDL2 + libepoxy). Headless runs never make one.

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl.h"

namespace ls {

/// Which kind of GL context to ask for.
enum class GraphicsApi {
    /// Desktop OpenGL 3.3, core profile.
    OpenGl33,
    /// OpenGL ES 3.0 (phones; on a desktop, for checking that the shaders stay portable).
    OpenGlEs30,
};

/// How to open the window.
struct WindowDesc {
    /// Shown in the title bar.
    std::string title = "Longshot";
    /// Size in screen units when not fullscreen.
    int width = 1280;
    int height = 720;
    /// The player may drag the window's edges.
    bool resizable = true;
    /// Start covering the display.
    bool fullscreen = false;
#ifdef __EMSCRIPTEN__
    /// The kind of GL context: WebGL 2, which is OpenGL ES 3.0, in the browser.
    GraphicsApi api = GraphicsApi::OpenGlEs30;
#else
    /// The kind of GL context.
    GraphicsApi api = GraphicsApi::OpenGl33;
#endif
    /// Wait for the display's refresh on present. Off by default: the frame pacer keeps the rate.
    bool vsync = false;
};

/// Called for every SDL event the window has seen (window events included), so that input can read them.
using EventForwarder = std::function<void(const SDL_Event&)>;

/// An SDL window with a current GL context. One at a time. Every GL object must be destroyed before it.
class Window {
  public:
    /// Opens the window and makes its context current. On failure (no display, no GL of the asked
    /// kind) logs the reason and returns null.
    static std::unique_ptr<Window> Open(const WindowDesc& desc);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Handles every pending event: resizing, minimising and restoring, F11 (fullscreen toggle) and the
    /// close button; passes each event on to `forward` when given.
    void PollEvents(const EventForwarder& forward = {});
    /// Like PollEvents, but first sleeps until an event arrives or `timeoutMs` passes. The frame loop
    /// calls it instead of running a frame while the window is minimised.
    void WaitEvents(int timeoutMs, const EventForwarder& forward = {});
    /// Shows the frame drawn into the window's framebuffer.
    void Present();

    /// Switches between a borderless window covering the display and the windowed size.
    void SetFullscreen(bool on);
    /// What F11 does.
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    /// Changes the windowed size, in screen units.
    void Resize(int width, int height);

    /// Size of the framebuffer in pixels (may exceed the window size on high-density screens).
    int width() const;
    int height() const;
    /// True while covering the display.
    bool fullscreen() const { return isFullscreen; }
    /// True while the window is minimised (or hidden): nothing needs drawing.
    bool minimised() const { return isMinimised; }
    /// True once the player has asked to close the window.
    bool quitRequested() const { return wantsQuit; }
    /// The kind of context made, and the shading language it speaks.
    GraphicsApi api() const { return graphicsApi; }
    ShaderDialect dialect() const {
        return graphicsApi == GraphicsApi::OpenGlEs30 ? ShaderDialect::Essl300 : ShaderDialect::Glsl330;
    }
    SDL_Window* handle() const { return window; }

  private:
    Window() = default;
    void Handle(const SDL_Event& event);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GraphicsApi graphicsApi = GraphicsApi::OpenGl33;
    bool isFullscreen = false;
    int windowedSize[2] = {0, 0};
    bool isMinimised = false;
    bool wantsQuit = false;
};

}  // namespace ls

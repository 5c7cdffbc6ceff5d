/*
 * Opens an SDL window with a GL context and keeps a few state flags in step with SDL's events.
 * Open works in a fixed order (video, context attributes, window, context), and once the Window
 * object exists a failing step leaves the cleanup to the destructor. Each event goes through
 * Handle before the forwarder, which therefore sees the flags already updated. Quitting and
 * minimising only set flags for the caller to read, while F11 switches the window at once.
 */
#include "engine/render/window.h"

#include "engine/core/log.h"

namespace ls {

namespace {

// SDL keeps these attributes globally and reads them when the window and context are created, so
// this runs after video starts and before SDL_CreateWindow.
void RequestContext(GraphicsApi api) {
    const bool es = api == GraphicsApi::OpenGlEs30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The scene has its own depth buffer; the window only receives finished pictures and the UI.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc& desc) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log("window: cannot start video ({}); use --headless where there is no display", SDL_GetError());
        return nullptr;
    }
    RequestContext(desc.api);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made only once video has started, because the destructor gives back exactly one
    // SDL_InitSubSystem. Plain new is used since make_unique cannot reach the private constructor.
    std::unique_ptr<Window> result(new Window());
    result->graphicsApi = desc.api;
    result->isFullscreen = desc.fullscreen;
    // Recorded even when starting fullscreen, so that the first switch back has a size to restore.
    result->windowedSize[0] = desc.width;
    result->windowedSize[1] = desc.height;
    result->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      desc.width, desc.height, flags);
    if (result->window == nullptr) {
        Log("window: cannot open a {}x{} window ({})", desc.width, desc.height, SDL_GetError());
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (result->context == nullptr) {
        Log("window: cannot create a {} context ({})",
            desc.api == GraphicsApi::OpenGlEs30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just set; the glGetString calls
    // below need it too.
    SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
    LogInfo("window: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return result;
}

// The context goes before the window it draws to. Either may still be null when Open gave up
// halfway.
Window::~Window() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        // Stays set from here on; nothing in this class clears it.
        wantsQuit = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window)) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                isMinimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                isMinimised = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                wantsQuit = true;
                break;
            default:
                break;
        }
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        // Holding the key sends repeated key-down events; counting only the first keeps the window
        // from flipping back and forth.
        ToggleFullscreen();
    }
}

void Window::PollEvents(const EventForwarder& forward) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
        if (forward) forward(event);
    }
}

void Window::WaitEvents(int timeoutMs, const EventForwarder& forward) {
    SDL_Event event;
    // The wait takes the event off the queue, so it must be handled here or it would be lost.
    // PollEvents then drains whatever arrived with it, and also runs after a timeout.
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) {
        Handle(event);
        if (forward) forward(event);
    }
    PollEvents(forward);
}

void Window::Present() { SDL_GL_SwapWindow(window); }

void Window::SetFullscreen(bool on) {
    if (on == isFullscreen) return;
    // Read before the switch, while the window still has its windowed size. It is in screen units,
    // as SDL_SetWindowSize expects, not the pixels that width() and height() return.
    if (on) SDL_GetWindowSize(window, &windowedSize[0], &windowedSize[1]);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log("window: cannot switch fullscreen {} ({})", on ? "on" : "off", SDL_GetError());
        return;
    }
    // Without a window manager (and with SDL's offscreen driver) the old size does not come back by itself.
    if (!on) SDL_SetWindowSize(window, windowedSize[0], windowedSize[1]);
    // Reached only on success, so after a failed switch the flag still tells the real state and
    // the next toggle tries the same change again.
    isFullscreen = on;
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(window, width, height); }

// Asks SDL on each call, so a resize needs no event handling here. A 1280-unit window on a display
// with two pixels per unit gives 2560.
int Window::width() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &h);
    return h;
}

}  // namespace ls

/*
 * Opens real SDL windows and checks their size, state, events and GL context, then draws a frame
 * on OpenGL ES. Input is simulated by pushing SDL events onto the queue, and the window takes them
 * in when PollEvents or WaitEvents runs, so a state check has to follow one of those calls. Size
 * changes may arrive late and are polled for. Each test opens its own window, which closes when
 * its unique_ptr goes out of scope.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/render/forward_renderer.h"
#include "gl_fixture.h"

namespace ls {
namespace {

class RenderWindow : public testing::Test {
  protected:
    // Comes before the tests open a window, because SDL picks its video driver when video is
    // initialised.
    void SetUp() override { UseOffscreenVideoWithoutDisplay(); }

    /// Window managers and X servers apply size changes a little later: poll for up to a second.
    static bool WaitForWidth(Window& window, int width) {
        // At most 20 waits of 50 ms. The width is compared once more after the loop, so running
        // out of tries gives false.
        for (int i = 0; i < 20 && window.width() != width; ++i) window.WaitEvents(50);
        return window.width() == width;
    }
    // SDL copies the event into its queue, so the address of a parameter is enough. It returns 1
    // when the event was queued, 0 when filtered out and a negative number on error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event WindowEvent(const Window& window, Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // The id ties the made-up event to this window, as SDL would for a real one.
        e.window.windowID = SDL_GetWindowID(window.handle());
        e.window.event = kind;
        return e;
    }
};

TEST_F(RenderWindow, OpensAt1280By720WithAGl33Context) {
    const std::unique_ptr<Window> window = Window::Open(WindowDesc{});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width(), 1280);
    EXPECT_EQ(window->height(), 720);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(window->minimised());
    EXPECT_EQ(window->dialect(), ShaderDialect::Glsl330);
    // epoxy reports the version as ten times the major plus the minor number, so 33 is 3.3; a
    // driver may give a newer context.
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_TRUE(epoxy_is_desktop_gl());
}

TEST_F(RenderWindow, TracksMinimiseRestoreAndQuitAndForwardsEvents) {
    const std::unique_ptr<Window> window = Window::Open(WindowDesc{});
    ASSERT_NE(window, nullptr);
    // Drains what opening the window queued, before recording starts.
    window->PollEvents();
    std::vector<Uint32> seen;
    const auto record = [&](const SDL_Event& e) { seen.push_back(e.type); };

    Push(WindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED));
    window->PollEvents(record);
    EXPECT_TRUE(window->minimised());
    EXPECT_FALSE(seen.empty());

    // A minimised frame loop sleeps in WaitEvents until something happens.
    Push(WindowEvent(*window, SDL_WINDOWEVENT_RESTORED));
    // The restore event is already queued, so the wait has something to return for well before its
    // full second.
    window->WaitEvents(1000, record);
    EXPECT_FALSE(window->minimised());

    EXPECT_FALSE(window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // No callback is passed: the window notes the quit request by itself.
    window->PollEvents();
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(RenderWindow, ResizesAndTogglesFullscreenWithF11) {
    const std::unique_ptr<Window> window = Window::Open(WindowDesc{});
    ASSERT_NE(window, nullptr);
    window->Resize(640, 360);
    EXPECT_TRUE(WaitForWidth(*window, 640)) << window->width();
    EXPECT_EQ(window->height(), 360);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    Push(f11);
    window->PollEvents();
    EXPECT_TRUE(window->fullscreen());
    // The desktop mode gives the width that the fullscreen window is expected to reach.
    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
    EXPECT_TRUE(WaitForWidth(*window, display.w)) << window->width();

    f11.key.repeat = 1;  // holding the key does not flip it back and forth
    Push(f11);
    window->PollEvents();
    EXPECT_TRUE(window->fullscreen());
    window->ToggleFullscreen();
    EXPECT_FALSE(window->fullscreen());
    // Leaving fullscreen brings back the 640 set by Resize, not the 1280 the window opened with.
    EXPECT_TRUE(WaitForWidth(*window, 640)) << window->width();
}

TEST_F(RenderWindow, NoVideoGivesNullAndOneClearLine) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards
    // `previous` serves only to tell a variable that was unset from one that was set.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a driver without GL
    std::vector<std::string> lines;
    const LogSink sink = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const std::unique_ptr<Window> window = Window::Open(WindowDesc{});
    // Sink and driver are both put back before the first check, so a failed assertion cannot leave
    // the tests that follow on the dummy driver.
    SetLogSink(sink);
    if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // A prefix test: the line has to begin with "window: ".
    EXPECT_EQ(lines[0].rfind("window: ", 0), 0u) << lines[0];
}

TEST_F(RenderWindow, ShadersAlsoBuildAndDrawOnOpenGlEs30) {
    WindowDesc desc;
    desc.width = 64;
    desc.height = 64;
    desc.api = GraphicsApi::OpenGlEs30;
    const std::unique_ptr<Window> window = Window::Open(desc);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(epoxy_is_desktop_gl());
    EXPECT_EQ(window->dialect(), ShaderDialect::Essl300);
    std::unique_ptr<ForwardRenderer> renderer = ForwardRenderer::Create(window->dialect());
    ASSERT_NE(renderer, nullptr);

    const GpuMesh cube = GpuMesh::Upload(MakePrimitive(PrimitiveShape::Cube));
    DrawItem item;
    item.mesh = &cube;
    item.material.color = Color{0, 1, 0, 1};
    // Three units along +z puts the cube in front of the default camera, over the middle of the 64
    // by 64 window.
    item.model = TRS(Vec3(0, 0, 3), kQuatIdentity, kVec3One);
    LightData sun;
    sun.type = LightType::Directional;
    const std::vector<DrawItem> items = {item};
    const std::vector<LightData> lights = {sun};
    RenderList list;
    list.items = items;
    list.lights = lights;
    list.environment.fog.enabled = true;
    CameraView camera;
    renderer->SetQualityLevel(5);
    // The order matters: the camera is drawn before EndScene, the UI text between EndScene and
    // EndFrame, and the screen is read last.
    renderer->BeginFrame(window->width(), window->height());
    renderer->DrawCamera(camera, list);
    renderer->EndScene();
    std::string error;
    std::unique_ptr<Font> font = Font::Load(std::string(kDefaultFontPath), error);
    ASSERT_NE(font, nullptr) << error;
    // The text box takes the top 20 rows, clear of the pixel sampled at (32, 32).
    renderer->ui().DrawText(*font, TextStyle{}, "ES", Rect{0, 0, 64, 20}, Color{1, 1, 1, 1});
    renderer->EndFrame();
    const Image image = renderer->ReadScreen();
    // The cube is pure green; 0.7 instead of 1 leaves room for lighting and fog to dim it.
    EXPECT_GT(image.At(32, 32).g, 0.7f);
    EXPECT_FALSE(LogGlErrors("ES frame"));
}

}  // namespace
}  // namespace ls

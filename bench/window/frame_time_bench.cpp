// Frame time of the demo scene (content/scenes/TownSquare.json) in a 1280x720 window, the whole frame as
// the game runs it: input, animation, path movers, physics, the 3D scene, the HUD and the present, at
// quality levels low (0), mid (3) and high (5). Run it in Release under Mesa's software renderer
// (xvfb-run -a, or SDL_VIDEODRIVER=offscreen); the budget is 16 ms a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_TownSquareFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The window outlives the application, whose renderer frees its GPU objects in the window's context.
    std::unique_ptr<ls::Window> window = ls::Window::Open(ls::WindowDesc{});
    ls::Application app;
    longshot::RegisterAllTypes();
    longshot::RunOptions options;
    options.headless = true;  // a silent audio device; the window above is attached by hand
    options.keepProfileInMemory = true;
    options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
    options.quality = static_cast<int>(state.range(0));
    longshot::ConfigureApplication(options);
    auto& render = app.GetSubsystem<ls::RenderSystem>();
    if (!window || !render.Attach(window.get())) {
        state.SkipWithError("no window or renderer");
        return;
    }
    if (!app.GetSubsystem<ls::SceneManager>().LoadScene("TownSquare")) {
        state.SkipWithError("TownSquare did not load");
        return;
    }
    // Into the scene, past the first frames' uploads.
    app.RunFrames(30);
    for (auto _ : state) {
        window->PollEvents();
        app.RunFrame();
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(render.stats().triangles);
    state.counters["drawCalls"] = render.stats().drawCalls;
}
BENCHMARK(BM_TownSquareFrame)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

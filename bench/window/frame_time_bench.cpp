// Frame time in a 1280x720 window, the whole frame as the game runs it (input, animation, path movers,
// physics, the 3D scene with the sun's shadow map, the HUD and the present), at quality levels low (0),
// mid (3) and high (5), in five places: the TownSquare demo, story two's police siege in play and in
// its opening cut scene (the heaviest), the survival yard with its prisoners out, and story two's
// level 16 in play (the most draw calls of any level). Each place is
// reached headless (fast), then the window is attached. Run it in Release under Mesa's software
// renderer (xvfb-run -a, or SDL_VIDEODRIVER=offscreen) with LP_NUM_THREADS=4; budgets: 8 ms a frame at
// quality 0, 16 ms at quality 5.
//
// Counters: draw calls (the shadow map's among them), triangles, and the frame's split in milliseconds
// (game, shadow map, scene, UI), each stage waited for on the GPU.
//
// BM_DrawsInEveryLevel plays every level of both stories a moment in the window at quality 5 and
// reports the most draw calls a frame met, and where (budget: 150).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"

namespace {

enum class Place { TownSquare, SiegeInPlay, SiegeCutScene, Survival, Busiest };

constexpr const char* kPlaceNames[] = {"TownSquare", "siege in play", "siege cut scene", "survival",
                                       "story two level 16"};

void RunSeconds(ls::Application& app, float seconds) {
    app.RunFrames(static_cast<int>(seconds * static_cast<float>(ls::Time::TargetFrameRate())));
}

/// Loads a level of a story ("StoryOne_Levels" or "StoryTwo_Levels") and presses play where the level
/// waits for it. Story one's last level is the survival yard (map 100).
bool StartLevel(ls::Application& app, int story, int level) {
    ls::Profile().SetInt("Map", story == 2 ? 2 : level == 10 ? 100 : 1);
    ls::Profile().SetInt(story == 1 ? "CurrentLevelOfStoryOne" : "CurrentLevelOfStoryTwo", level);
    ls::Profile().SetInt(story == 1 ? "LevelsOfStory_One" : "LevelsOfStory_Two", level + 1);
    if (!app.GetSubsystem<ls::SceneManager>().LoadScene(story == 1 ? "StoryOne_Levels" : "StoryTwo_Levels"))
        return false;
    app.RunFrames(2);
    // Levels that open on their cut scene start by themselves.
    if (ls::GameObject* play = ls::GameObject::Find("playButton")) ls::Ui().Click(*play);
    return true;
}

/// Plays headless up to the moment measured; false with a reason in `problem`.
bool Reach(ls::Application& app, Place place, std::string& problem) {
    switch (place) {
        case Place::TownSquare:
            if (!app.GetSubsystem<ls::SceneManager>().LoadScene("TownSquare"))
                problem = "TownSquare did not load";
            break;
        case Place::SiegeInPlay:
        case Place::SiegeCutScene:
            if (!StartLevel(app, 2, 11)) {
                problem = "the police siege did not load";
                break;
            }
            // The opening cut scene runs for six seconds and a half, then play starts.
            RunSeconds(app, place == Place::SiegeCutScene ? 3.0f : 9.0f);
            if (const ls::GameObject* hud = ls::GameObject::Find("gameplayScreen");
                (hud && hud->activeInHierarchy()) != (place == Place::SiegeInPlay))
                problem = "the siege was not where it should be (cut scene or play)";
            break;
        case Place::Survival:
            if (!StartLevel(app, 1, 10)) {
                problem = "the survival yard did not load";
                break;
            }
            RunSeconds(app, 16.8f);
            break;
        case Place::Busiest:
            if (!StartLevel(app, 2, 16)) {
                problem = "story two's level 16 did not load";
                break;
            }
            RunSeconds(app, 9.0f);
            break;
    }
    return problem.empty();
}

struct Session {
    std::unique_ptr<ls::Window> window;
    std::unique_ptr<ls::Application> app;
    std::string problem;

    explicit Session(int quality) {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The window outlives the application, whose renderer frees its GPU objects in the window's context.
        window = ls::Window::Open(ls::WindowDesc{});
        app = std::make_unique<ls::Application>();
        longshot::RegisterAllTypes();
        longshot::RunOptions options;
        options.headless = true;  // a silent audio device; the window is attached by hand
        options.keepProfileInMemory = true;
        options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
        options.quality = quality;
        if (!window)
            problem = "no window";
        else if (const std::string failed = longshot::ConfigureApplication(options); !failed.empty())
            problem = failed;
    }
    ~Session() {
        if (app) app->GetSubsystem<ls::RenderSystem>().Attach(nullptr);
        app.reset();
    }
    bool Draw() {
        if (!problem.empty()) return false;
        if (!app->GetSubsystem<ls::RenderSystem>().Attach(window.get())) problem = "no renderer";
        return problem.empty();
    }
};

void BM_Frame(benchmark::State& state) {
    const auto place = static_cast<Place>(state.range(0));
    Session session(static_cast<int>(state.range(1)));
    if (!session.problem.empty() || !Reach(*session.app, place, session.problem) || !session.Draw()) {
        state.SkipWithError(session.problem.c_str());
        return;
    }
    ls::Application& app = *session.app;
    auto& render = app.GetSubsystem<ls::RenderSystem>();
    render.SetStageFences(true);
    // Past the first frames' uploads.
    app.RunFrames(10);
    double game = 0, shadow = 0, scene = 0, ui = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.window->PollEvents();
        app.RunFrame();
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const ls::FrameStats stats = render.stats();
        shadow += stats.shadowMs;
        scene += stats.sceneMs;
        ui += stats.uiMs;
        game += ms - stats.shadowMs - stats.sceneMs - stats.uiMs;
        ++frames;
    }
    const ls::FrameStats stats = render.stats();
    state.SetLabel(kPlaceNames[state.range(0)]);
    state.counters["draws"] = stats.drawCalls;
    state.counters["shadowDraws"] = stats.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["game_ms"] = game / n;
    state.counters["shadow_ms"] = shadow / n;
    state.counters["scene_ms"] = scene / n;
    state.counters["ui_ms"] = ui / n;
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 3, 5}})
    ->ArgNames({"place", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DrawsInEveryLevel(benchmark::State& state) {
    int most = 0;
    std::string where;
    for (auto _ : state) {
        for (int story = 1; story <= 2; ++story) {
            for (int level = 0; level < (story == 1 ? 11 : 20); ++level) {
                Session session(5);
                if (!session.problem.empty() || !StartLevel(*session.app, story, level)) {
                    const std::string problem =
                        fmt::format("story {} level {} did not start {}", story, level, session.problem);
                    state.SkipWithError(problem.c_str());
                    return;
                }
                // Past the opening cut scenes, into play.
                RunSeconds(*session.app, 9.0f);
                if (!session.Draw()) {
                    state.SkipWithError(session.problem.c_str());
                    return;
                }
                for (int frame = 0; frame < 8; ++frame) {
                    session.app->RunFrame();
                    const int draws = session.app->GetSubsystem<ls::RenderSystem>().stats().drawCalls;
                    if (draws > most) {
                        most = draws;
                        where = "story " + std::to_string(story) + " level " + std::to_string(level);
                    }
                }
            }
        }
    }
    state.counters["most_draws"] = most;
    state.SetLabel("most in " + where);
}
BENCHMARK(BM_DrawsInEveryLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

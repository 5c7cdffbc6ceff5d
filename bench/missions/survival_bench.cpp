// The survival yard (story one's level index 10) with 50 prisoners running their routes at once: the
// whole gameplay frame without rendering (their animators, path movers, hit-zone colliders and the
// trigger volumes, the HUD). The gate and roof volumes are switched off and every route runs back and
// forth, so the field stays full. Reports milliseconds per frame and heap allocations per frame once
// warmed up (budget: at most 0.1 ms a frame, no allocation).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/paths/path_mover.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"
#include "game/missions/survival_mode.h"

namespace {

constexpr int kPrisoners = 50;

void BM_SurvivalYard(benchmark::State& state) {
    ls::Application app;
    longshot::RegisterAllTypes();
    longshot::RunOptions options;
    options.headless = true;
    options.keepProfileInMemory = true;
    options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
    if (const std::string problem = longshot::ConfigureApplication(options); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    ls::Profile().SetInt("Map", 100);
    ls::Profile().SetInt("CurrentLevelOfStoryOne", 10);
    if (!app.GetSubsystem<ls::SceneManager>().LoadScene("StoryOne_Levels")) {
        state.SkipWithError("StoryOne_Levels did not load");
        return;
    }
    app.RunFrames(2);
    game::SurvivalMode* survival = game::SurvivalMode::instance->Get();
    ls::GameObject* play = ls::GameObject::Find("playButton");
    if (!survival || !play) {
        state.SkipWithError("the survival yard did not open");
        return;
    }
    survival->totalEnemy = kPrisoners;
    survival->maxEnemiesInGame = kPrisoners;
    for (const char* volume : {"GateVolume", "RoofVolume"})
        if (ls::GameObject* o = ls::GameObject::Find(volume)) o->SetActive(false);
    ls::Ui().Click(*play);
    // Every prisoner out (one every TimeBetweenEnemies, as the yard sends them) and running back and forth
    // along his route, every list at its high-water mark.
    std::vector<ls::PathMover*> movers;
    const float warmUp = survival->TimeBetweenEnemies * static_cast<float>(kPrisoners) + 20.0f;
    const int frames = static_cast<int>(warmUp * static_cast<float>(ls::Time::TargetFrameRate()));
    for (int frame = 0; frame < frames; ++frame) {
        app.RunFrame();
        app.FindObjectsOfType<ls::PathMover>(movers);
        for (ls::PathMover* mover : movers) mover->loopType = ls::PathLoopType::PingPong;
    }
    if (survival->countEnemies != kPrisoners || ls::PathMover::ActiveCount() < kPrisoners) {
        state.SkipWithError("the prisoners did not all come out");
        return;
    }

    const long before = ls::heapAllocations.load();
    long measured = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        app.RunFrame();
        ++measured;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Read before the counters below allocate their entries.
    const long allocated = ls::heapAllocations.load() - before;
    state.counters["ms_per_frame"] = ms / static_cast<double>(measured);
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(measured);
    state.counters["runners"] = ls::PathMover::ActiveCount();
}
BENCHMARK(BM_SurvivalYard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Wandering enemies: a whole frame of N of them thinking, probing the ground and moving their
// character controllers over flat ground, spread over their patrol square. Reports milliseconds per
// frame and heap allocations per frame once warmed up (budgets: 200 under 0.2 ms, 1,000 under 1 ms,
// no allocation).

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/physics/colliders.h"
#include "game/combat/enemy.h"
#include "game/combat/register_combat.h"

namespace {

void BM_WanderingEnemies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ls::Application app;
    app.random().Seed(7);
    game::RegisterCombatTypes();
    auto* ground = ls::GameObject::Create("Ground");
    ground->transform().SetPosition(ls::Vec3(0, -0.5f, 0));
    ground->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(600, 1, 600));
    // A grid of wanderers over the whole patrol square, 400 m wide, each thinking every 1 to 10 s.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float spacing = 400.0f / static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
        auto* body = ls::GameObject::Create("Wanderer");
        const float x = spacing * (static_cast<float>(i % side) + 0.5f) - 200.0f;
        const float z = spacing * (static_cast<float>(i / side) + 0.5f) - 200.0f;
        body->transform().SetPosition(ls::Vec3(x, 1, z));
        body->AddComponent<game::Enemy>();
    }
    // Past every first frame, landed, and every scratch list grown to its high-water mark (the physics
    // keeps one for the bodies near a move, which grows when two wanderers first meet).
    app.RunFrames(1800);

    const long before = ls::heapAllocations.load();
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Read before the counters below allocate their entries.
    const long allocated = ls::heapAllocations.load() - before;
    state.counters["ms_per_frame"] = ms / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_WanderingEnemies)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

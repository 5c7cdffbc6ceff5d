// One frame of the core loop over many components with per-frame hooks and pending delayed calls.
// Reports nanoseconds per component per frame and heap allocations per frame (budget: under 50 ns and
// none in the steady state).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/core/application.h"
#include "engine/core/schema.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The counting operator new above takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class Spinner : public ls::Component {
public:
    float angle = 0;
    int ticks = 0;
    void Describe(ls::Schema& s) { s.Operation("Tick", &Spinner::Tick); }
    void Tick() { ++ticks; }
    void OnUpdate() { angle += 90.0f * ls::Time::DeltaTime(); }
    void OnLateUpdate() { angle = angle > 360.0f ? angle - 360.0f : angle; }
};

void BM_FrameWithManyComponents(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    ls::Application app;
    for (int i = 0; i < components; ++i) {
        auto* s = ls::GameObject::Create("Spinner")->AddComponent<Spinner>();
        // 1,000 delayed calls in all: most far off, a few repeating every frame so the queue works.
        if (i < 990) s->Invoke("Tick", 1e6f);
        else if (i < 1000) s->InvokeRepeating("Tick", 0, 1.0f / 60.0f);
    }
    app.RunFrames(10);  // past every OnStart and the first growth of every list

    long before = allocations.load();
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    long allocated = allocations.load() - before;
    state.counters["ns_per_component"] = ns / (static_cast<double>(components) * static_cast<double>(frames));
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithManyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

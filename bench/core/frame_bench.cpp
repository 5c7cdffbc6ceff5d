// One frame of the core loop over many components with per-frame hooks and pending delayed calls.
// Reports nanoseconds per component per frame and heap allocations per frame (budget: under 50 ns and
// none in the steady state). And the core's part of a bullet's hit, in allocations per hit.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/core/schema.h"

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
        if (i < 990)
            s->Invoke("Tick", 1e6f);
        else if (i < 1000)
            s->InvokeRepeating("Tick", 0, 1.0f / 60.0f);
    }
    app.RunFrames(10);  // past every OnStart and the first growth of every list

    long before = ls::heapAllocations.load();
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    long allocated = ls::heapAllocations.load() - before;
    state.counters["ns_per_component"] = ns / (static_cast<double>(components) * static_cast<double>(frames));
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithManyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What a bullet's hit asks of the core in a scene of 10,000 objects: the hit part's owner, a message
// up the body, an event, and look-ups by type, tag and name. Reports nanoseconds and heap allocations
// per hit (budget: none once warmed up).
class Vitals : public ls::Component {
  public:
    float hp = 1e6f;
    void Describe(ls::Schema& s) { s.Operation("ApplyDamage", &Vitals::ApplyDamage); }
    void ApplyDamage(float damage) { hp -= damage; }
};

class Zone : public ls::Component {
  public:
    int hits = 0;
    void Describe(ls::Schema& s) { s.Operation("Hit", &Zone::Hit); }
    void Hit() { ++hits; }
};

void BM_HitPath(benchmark::State& state) {
    ls::Application app;
    for (int i = 0; i < 10000; ++i) ls::GameObject::Create("Prop")->AddComponent<Spinner>();
    ls::GameObject* enemy = ls::GameObject::Create("Enemy");
    enemy->SetTag("Enemy");
    enemy->AddComponent<Vitals>();
    ls::GameObject* hips = ls::GameObject::Create("Hips", &enemy->transform());
    auto* zone = ls::GameObject::Create("Head", &hips->transform())->AddComponent<Zone>();
    ls::GameObject::Create("Sniper")->SetTag("Player");
    ls::Event<Vitals*> onHit;
    int heard = 0;
    ls::Subscription listener = onHit.Subscribe([&](Vitals*) { ++heard; });
    std::vector<Vitals*> everyVitals;
    std::vector<ls::GameObject*> enemies;
    auto hit = [&] {
        Vitals* owner = zone->GetComponentInParent<Vitals>();
        zone->SendMessage("Hit");
        zone->SendMessageUpwards("ApplyDamage", 1.0f);
        onHit.Raise(owner);
        app.FindObjectsOfType(everyVitals);
        ls::GameObject::FindGameObjectsWithTag("Enemy", enemies);
        benchmark::DoNotOptimize(app.FindObjectOfType<Vitals>());
        benchmark::DoNotOptimize(ls::GameObject::FindWithTag("Player"));
    };
    hit();

    long before = ls::heapAllocations.load();
    long hits = 0;
    for (auto _ : state) {
        hit();
        ++hits;
    }
    state.counters["allocations_per_hit"] =
        static_cast<double>(ls::heapAllocations.load() - before) / static_cast<double>(hits);
}
BENCHMARK(BM_HitPath)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

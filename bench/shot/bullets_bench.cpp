// Shot budgets: 20 bullets in flight, each with its hit cast and look-ahead cast every physics step,
// followed by an action camera, under 0.1 ms per frame for the bullets (the frame's time with them
// less the same frame without them) and no heap allocation per frame; and a bullet's hit on a body
// zone (cast, sort, damage, headshot report and messages) without heap allocation once warmed up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/combat/damage_manager.h"
#include "game/combat/register_combat.h"
#include "game/flow/game_state_manager.h"
#include "game/player/action_camera.h"
#include "game/player/action_presets.h"
#include "game/player/bullet.h"
#include "game/player/hit_zones.h"
#include "game/player/register_player.h"

namespace game {
namespace {

constexpr int kBullets = 20;
constexpr int kSceneColliders = 500;
constexpr float kFieldHalf = 100.0f;

/// A level's worth of colliders: boxes scattered over a 200 m square, up to 6 m high, on the ground.
void FillLevel(ls::Random& random) {
    auto* ground = ls::GameObject::Create("Ground");
    ground->transform().SetPosition(ls::Vec3(0, -0.5f, 0));
    ground->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(2 * kFieldHalf, 1, 2 * kFieldHalf));
    for (int i = 0; i < kSceneColliders; ++i) {
        auto* block = ls::GameObject::Create("Block");
        block->transform().SetPosition(ls::Vec3(random.Range(-kFieldHalf, kFieldHalf),
                                                random.Range(0.0f, 6.0f),
                                                random.Range(-kFieldHalf, kFieldHalf)));
        block->AddComponent<ls::BoxCollider>()->SetSize(
            ls::Vec3(random.Range(0.5f, 3.0f), random.Range(0.5f, 4.0f), 1.0f));
    }
}

/// An action camera choosing the bullet-follow preset, and the player's camera it would take over from.
void AddActionCamera() {
    ls::GameObject::Create("PlayerCamera")->AddComponent<ls::Camera>();
    auto* holder = ls::GameObject::Create("ActionCamera");
    auto* camera = holder->AddComponent<ActionCamera>();
    camera->ActionPresets.emplace_back(holder->AddComponent<BulletFollowPreset>());
}

/// Bullets crossing the field above the blocks, slow enough to stay in flight; each is brought back to
/// its start when it has crossed, so the measured frames always hold 20 bullets in flight.
struct Volley {
    std::vector<Bullet*> bullets;
    std::vector<ls::Vec3> starts;

    void Fire(ls::Random& random) {
        for (int i = 0; i < kBullets; ++i) {
            const ls::Vec3 start(random.Range(-80.0f, 80.0f), random.Range(10.0f, 20.0f), -kFieldHalf);
            auto* object = ls::GameObject::Create("Bullet");
            object->SetLayer(26);
            object->transform().SetPositionAndRotation(start, ls::Euler(0, random.Range(-20.0f, 20.0f), 0));
            object->AddComponent<ls::Rigidbody>()->SetUseGravity(false);
            auto* bullet = object->AddComponent<Bullet>();
            bullet->MuzzleVelocity = 40.0f;
            bullets.push_back(bullet);
            starts.push_back(start);
        }
    }
    void KeepInField() {
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            ls::Transform& t = bullets[i]->transform();
            if (t.position().z > kFieldHalf) t.SetPosition(starts[i]);
        }
    }
};

struct ShotWorld {
    ShotWorld() {
        RegisterCombatTypes();
        RegisterPlayerTypes();
        *LevelSession::isGameRunning = true;
        FillLevel(random);
    }
    ls::Application app;
    ls::Random random{17};
};

double MillisecondsPerFrame(ls::Application& app, Volley* volley, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        app.RunFrame();
        if (volley) volley->KeepInField();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           frames;
}

void BM_TwentyBulletsInFlight(benchmark::State& state) {
    ShotWorld world;
    AddActionCamera();
    world.app.RunFrames(30);
    const double without = MillisecondsPerFrame(world.app, nullptr, 600);

    Volley volley;
    volley.Fire(world.random);
    // Warm up: every bullet started, and the cast buffers grown by one cast across the whole field
    // (they grow when a cast meets more colliders than any before it).
    world.app.RunFrames(60);
    std::vector<ls::RaycastHit> across;
    ls::Physics::RaycastAll(ls::Vec3(-kFieldHalf, 3, -kFieldHalf), ls::Vec3(1, 0, 1), across);
    Bullet& probe = *volley.bullets.front();
    const ls::Vec3 at = probe.transform().position();
    const ls::Quat facing = probe.transform().rotation();
    probe.transform().SetPositionAndRotation(ls::Vec3(-kFieldHalf, 3, -kFieldHalf),
                                             ls::LookRotation(ls::Vec3(1, 0, 1)));
    probe.RunningRaylength = 400.0f;
    probe.RunningDetectTarget();
    probe.RunningRaylength = 40.0f;
    probe.transform().SetPositionAndRotation(at, facing);

    const long before = ls::heapAllocations.load();
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.app.RunFrame();
        volley.KeepInField();
        ++frames;
    }
    const double with =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    const long allocated = ls::heapAllocations.load() - before;  // read before the counters' names are made
    state.counters["frame_ms_without_bullets"] = without;
    state.counters["bullets_ms_per_frame"] = with - without;
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_TwentyBulletsInFlight)->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// One accepted hit on a head zone: the hit cast, its sorted hits, the damage with the headshot report
/// and the two messages. The same bullet casts again and again; its hit list is emptied in between.
void BM_HitOnABodyZone(benchmark::State& state) {
    ShotWorld world;
    auto* target = ls::GameObject::Create("Gunman");
    target->transform().SetPosition(ls::Vec3(0, 0, 10));
    auto* damage = target->AddComponent<DamageManager>();
    auto* head = ls::GameObject::Create("Head", &target->transform());
    head->transform().SetLocalPosition(ls::Vec3(0, 1.7f, 0));
    head->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.3f));
    head->AddComponent<Hit_Body>()->DamageMult = 5.0f;

    auto* object = ls::GameObject::Create("Bullet");
    object->transform().SetPosition(ls::Vec3(0, 1.7f, 0));
    object->AddComponent<ls::Rigidbody>()->SetUseGravity(false);
    auto* bullet = object->AddComponent<Bullet>();
    bullet->DestroyWhenHit = false;
    bullet->HitCountMax = 1 << 30;
    ls::Time::SetTimeScale(0);  // the bullet stays at the muzzle; only its casts run
    world.app.RunFrames(2);

    auto hitOnce = [&] {
        bullet->collidersHit.clear();
        damage->hp = 100;
        return bullet->RayShoot(true);
    };
    for (int i = 0; i < 100; ++i) hitOnce();
    const long before = ls::heapAllocations.load();
    long hits = 0;
    for (auto _ : state) hits += hitOnce() ? 1 : 0;
    const long allocated = ls::heapAllocations.load() - before;
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["allocations_per_hit"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitOnABodyZone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();

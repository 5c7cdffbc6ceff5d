// Physics budgets: a ray cast under 2 µs against a level's worth of colliders (1,000), and a physics
// step under 1 ms with 200 rigid bodies and 50 walking characters (on the world alone, and as components
// in an application).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ls {
namespace {

// Times ray casts and physics steps at a fixed load. The two ray benchmarks share a seed, so
// within one build they cast the same rays at the same level: FillLevel draws from the Random
// first and MakeRays carries on from where it stopped. The two step benchmarks push 200 bodies and
// steer 50 walkers by the same formulas, once on a bare PhysicsWorld and once through components.
// All building happens before the timed loops, so only casts, pushes, moves and steps are
// measured.
constexpr int kColliders = 1000;
constexpr int kRays = 100000;
constexpr float kStep = 0.02f;

/// 1,000 colliders of every primitive kind scattered over a 200 m square on a floor, on a mix of layers.
void FillLevel(PhysicsWorld& world, Random& random) {
    BodyDesc floor;
    // Box takes half extents: 0.5 up from a centre at y = -0.5 puts the floor's top at y = 0, and
    // 100 each way gives the 200 m square.
    floor.shape = ShapeDesc::Box(Vec3(100, 0.5f, 100));
    floor.position = Vec3(0, -0.5f, 0);
    world.CreateBody(floor);
    // Counting starts at 1 because the floor is the first of the kColliders bodies; the other 999
    // split into 333 of each shape.
    for (int i = 1; i < kColliders; ++i) {
        BodyDesc desc;
        switch (i % 3) {
            case 0:
                desc.shape = ShapeDesc::Box(
                    Vec3(random.Range(0.2f, 2.0f), random.Range(0.2f, 3.0f), random.Range(0.2f, 2.0f)));
                break;
            case 1:
                desc.shape = ShapeDesc::Sphere(random.Range(0.2f, 1.5f));
                break;
            default:
                desc.shape = ShapeDesc::Capsule(random.Range(0.2f, 0.5f), random.Range(1.0f, 2.0f));
                break;
        }
        desc.position =
            Vec3(random.Range(-95.0f, 95.0f), random.Range(0.0f, 6.0f), random.Range(-95.0f, 95.0f));
        desc.rotation = random.RotationUniform();
        // Every tenth collider goes to the ignore layer and the rest to layers 0 to 3: i = 20 is
        // ignored, i = 23 lands on layer 3. The triggers are multiples of 50, hence also multiples
        // of 10, so all 19 of them sit on the ignore layer.
        desc.layer = i % 10 == 0 ? kIgnoreRaycastLayer : i % 4;
        desc.isTrigger = i % 50 == 0;
        world.CreateBody(desc);
    }
}

// Parallel arrays: origins[i] and directions[i] make up one ray, so both must grow together.
struct RaySet {
    std::vector<Vec3> origins;
    std::vector<Vec3> directions;
};

/// Rays from a shooter's height at the edge of the field across it, in random directions.
RaySet MakeRays(Random& random) {
    RaySet rays;
    for (int i = 0; i < kRays; ++i) {
        rays.origins.push_back(Vec3(random.Range(-100.0f, 100.0f), random.Range(1.0f, 10.0f), -100.0f));
        Vec3 direction = random.OnUnitSphere();
        // Folding z to its absolute value and adding 0.2 makes each ray head into the field from
        // the z = -100 edge, with z between 0.2 and 1.2. Shrinking y then keeps the rays fairly
        // flat. The result is not unit length: (0.6, 0, -0.8) becomes (0.6, 0, 1.0), about 1.17
        // long.
        direction.z = std::abs(direction.z) + 0.2f;
        direction.y *= 0.2f;
        rays.directions.push_back(direction);
    }
    return rays;
}

void BM_Raycast(benchmark::State& state) {
    PhysicsWorld world;
    Random random(7);
    FillLevel(world, random);
    world.Step(kStep);
    const RaySet rays = MakeRays(random);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            RayHit hit;
            hits += world.Raycast(rays.origins[i], rays.directions[i], hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["rays"] = kRays;
    // hits adds up over all iterations, so it is divided by the rays of all of them: 150,000 hits
    // in 3 iterations give a share of 0.5.
    state.counters["hit_share"] =
        static_cast<double>(hits) / (static_cast<double>(kRays) * state.iterations());
    // The rate flag multiplies kRays by the iterations and divides by the measured time; kInvert
    // turns rays per second into seconds per ray. A batch of 150 ms comes out as 1.5 µs.
    state.counters["per_ray"] = benchmark::Counter(
        kRays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// One iteration is the whole batch of 100,000 rays, so the budget of 2 µs a ray shows up here as
// 200 ms.
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

/// The bullet's cast: every hit along the ray, sorted.
void BM_RaycastAllSorted(benchmark::State& state) {
    PhysicsWorld world;
    Random random(7);
    FillLevel(world, random);
    world.Step(kStep);
    const RaySet rays = MakeRays(random);
    std::vector<RayHit> hits;
    // One vector serves all the rays, with room for 64 hits set aside before timing starts, so
    // early growth does not blur the cast and sort times.
    hits.reserve(64);
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            world.RaycastAll(rays.origins[i], rays.directions[i], hits);
            SortByDistance(hits);
        }
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["per_ray"] = benchmark::Counter(
        kRays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastAllSorted)->Unit(benchmark::kMillisecond);

/// One physics step of a busy level: 1,000 colliders, 200 rigid bodies kept on the move, and 50
/// characters walking under gravity (their moves are part of the step's work).
void BM_PhysicsStep(benchmark::State& state) {
    PhysicsWorld world;
    Random random(11);
    FillLevel(world, random);

    std::vector<BodyId> bodies;
    for (int i = 0; i < 200; ++i) {
        BodyDesc desc;
        desc.type = BodyType::Dynamic;
        // Half extents of 0.3 make a box with 0.6 m edges, the same size the component benchmark
        // asks for with SetSize.
        desc.shape = i % 2 ? ShapeDesc::Box(Vec3(0.3f)) : ShapeDesc::Sphere(0.3f);
        desc.position =
            Vec3(random.Range(-20.0f, 20.0f), random.Range(0.5f, 8.0f), random.Range(-20.0f, 20.0f));
        desc.drag = 0.1f;
        bodies.push_back(world.CreateBody(desc));
    }
    std::vector<BodyId> walkers;
    // Downward speeds in m/s, positive when falling; entry i belongs to walkers[i].
    std::vector<float> fallSpeeds(50, 0.0f);
    for (int i = 0; i < 50; ++i) {
        CharacterDesc desc;
        desc.position = Vec3(random.Range(-30.0f, 30.0f), 1.1f, random.Range(-30.0f, 30.0f));
        desc.radius = 0.4f;
        walkers.push_back(world.CreateCharacter(desc));
    }

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Keep every body moving, as shots and blasts do in play, so none of them sleeps.
        for (size_t i = 0; i < bodies.size(); ++i) {
            // The push is 3 m/s² in a direction that turns by 0.05 rad a frame, a full circle in
            // about 126 frames, so over a turn it cancels out rather than driving the bodies away.
            // Body i runs i frames ahead of body 0, which spreads the directions.
            const float angle = 0.05f * static_cast<float>(frame + static_cast<int>(i));
            world.AddForce(bodies[i], Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 3.0f,
                           ForceMode::Acceleration);
        }
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float angle = 0.01f * static_cast<float>(frame) + static_cast<float>(i);
            // A grounded walker keeps a small downward speed of 0.5, or 0.01 m a step, that
            // presses it to the floor. In the air, gravity adds 9.81 * 0.02, about 0.196, each
            // step: 0.5, 0.696, 0.892.
            fallSpeeds[i] = world.IsGrounded(walkers[i]) ? 0.5f : fallSpeeds[i] + 9.81f * kStep;
            const Vec3 velocity(3.0f * std::cos(angle), -fallSpeeds[i], 3.0f * std::sin(angle));
            // The move is a displacement, not a velocity: 3 m/s over a 0.02 s step is 0.06 m along
            // the ground.
            world.MoveCharacter(walkers[i], velocity * kStep, kStep);
        }
        world.Step(kStep);
        benchmark::DoNotOptimize(world.ContactEvents().data());
    }
    // Counted once, after the last step. A value above zero means some bodies had dropped to sleep
    // by then, so the timing covers less than the full load.
    int sleeping = 0;
    for (BodyId body : bodies) sleeping += world.IsSleeping(body) ? 1 : 0;
    state.counters["sleeping_bodies"] = sleeping;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

/// The same busy level made of components in an application: every step also checks the 1,000
/// colliders' objects for moves, writes the 200 bodies back to their objects and hands out the hooks.
void BM_PhysicsSystemStep(benchmark::State& state) {
    Application app;
    Random random(11);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition(Vec3(0, -0.5f, 0));
    // SetSize takes full edge lengths where ShapeDesc::Box takes halves, so this is the same floor
    // as in FillLevel; the box ranges below are doubled for the same reason.
    floor->AddComponent<BoxCollider>()->SetSize(Vec3(200, 1, 200));
    for (int i = 1; i < kColliders; ++i) {
        GameObject* prop = GameObject::Create("Prop");
        prop->transform().SetPositionAndRotation(
            Vec3(random.Range(-95.0f, 95.0f), random.Range(0.0f, 6.0f), random.Range(-95.0f, 95.0f)),
            random.RotationUniform());
        // This level has 500 boxes and 499 spheres besides the floor, with no capsules, triggers
        // or layer mix, so its times are not an exact like-for-like match with BM_PhysicsStep.
        if (i % 2) {
            prop->AddComponent<BoxCollider>()->SetSize(
                Vec3(random.Range(0.4f, 4.0f), random.Range(0.4f, 6.0f), random.Range(0.4f, 4.0f)));
        } else {
            prop->AddComponent<SphereCollider>()->SetRadius(random.Range(0.2f, 1.5f));
        }
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject* loose = GameObject::Create("Loose");
        loose->transform().SetPosition(
            Vec3(random.Range(-20.0f, 20.0f), random.Range(0.5f, 8.0f), random.Range(-20.0f, 20.0f)));
        if (i % 2) {
            loose->AddComponent<BoxCollider>()->SetSize(Vec3(0.6f));
        } else {
            loose->AddComponent<SphereCollider>()->SetRadius(0.3f);
        }
        bodies.push_back(loose->AddComponent<Rigidbody>());
        bodies.back()->SetDrag(0.1f);
    }
    std::vector<CharacterController*> walkers;
    std::vector<float> fallSpeeds(50, 0.0f);
    for (int i = 0; i < 50; ++i) {
        GameObject* walker = GameObject::Create("Walker");
        walker->transform().SetPosition(Vec3(random.Range(-30.0f, 30.0f), 1.1f, random.Range(-30.0f, 30.0f)));
        walkers.push_back(walker->AddComponent<CharacterController>());
        walkers.back()->SetRadius(0.4f);
    }
    PhysicsSystem& physics = app.GetSubsystem<PhysicsSystem>();

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float angle = 0.05f * static_cast<float>(frame + static_cast<int>(i));
            bodies[i]->AddForce(Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 3.0f, ForceMode::Acceleration);
        }
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float angle = 0.01f * static_cast<float>(frame) + static_cast<float>(i);
            fallSpeeds[i] = walkers[i]->isGrounded() ? 0.5f : fallSpeeds[i] + 9.81f * kStep;
            walkers[i]->Move(Vec3(3.0f * std::cos(angle), -fallSpeeds[i], 3.0f * std::sin(angle)) * kStep);
        }
        // Calls the physics subsystem directly instead of running an application frame, which
        // keeps the other subsystems out of the time.
        physics.OnPhysicsStep(kStep);
    }
}
BENCHMARK(BM_PhysicsSystemStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();

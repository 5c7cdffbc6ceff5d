// The wandering character on real physics: its think interval, where its targets lie, running and
// idling, the fall and the ground probe.

#include "game/combat/enemy.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "game/combat/damage_manager.h"
#include "game/combat/register_combat.h"
#include "tests/engine/animation/animation_fixture.h"

namespace game {
namespace {

// Flat ground whose top is at height 0, and one wanderer whose feet stand at `feet`.
struct WanderWorld {
    // The body's origin is placed 1 above its feet, so a wanderer standing on the ground has y =
    // 1, the height the fall test expects after landing.
    explicit WanderWorld(ls::Vec3 feet = {0, 0, 0}) {
        RegisterCombatTypes();
        ls::RegisterAnimationComponents();
        auto* ground = ls::GameObject::Create("Ground");
        ground->transform().SetPosition(ls::Vec3(0, -0.5f, 0));
        // 400 on a side reaches 200 from the origin each way, which keeps ground under the
        // wanderer that starts at (150, -150).
        ground->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(400, 1, 400));
        body = ls::GameObject::Create("Wanderer");
        body->transform().SetPosition(feet + ls::Vec3(0, 1, 0));
        animation = body->AddComponent<ls::AnimationPlayer>();
        animation->clips = {Clip("Run"), Clip("Idle")};
        enemy = body->AddComponent<Enemy>();
    }
    static ls::AssetRef<ls::AnimationClip> Clip(const char* name) {
        return ls::AssetRef<ls::AnimationClip>(ls::test::MakeClip(name, 1, true),
                                               std::string("clips/") + name);
    }
    // Drops the height, so that distances and directions are compared in the ground plane and a
    // small settling up or down does not count as walking.
    ls::Vec3 Flat(ls::Vec3 v) const { return ls::Vec3(v.x, 0, v.z); }

    ls::Application app;
    ls::GameObject* body = nullptr;
    ls::AnimationPlayer* animation = nullptr;
    Enemy* enemy = nullptr;
};

TEST(Enemy, AddingItAddsTheControllerAndTheDamageModel) {
    WanderWorld world;
    EXPECT_NE(world.body->GetComponent<ls::CharacterController>(), nullptr);
    EXPECT_NE(world.body->GetComponent<DamageManager>(), nullptr);
}

TEST(Enemy, ThinksAtAFixedIntervalAndDrawsWithoutCountingDownOnThatFrame) {
    WanderWorld world(ls::Vec3(150, 0, -150));
    // 1/32 is exact in binary, so eight steps take 0.25 to exactly 0. With 1/60 s rounding could
    // leave a rest and move a draw by one frame.
    ls::Time::SetTargetFrameRate(32);  // frames of exactly 1/32 s
    world.enemy->AiDelayMin = world.enemy->AiDelayMax = 0.25f;
    world.enemy->PatolDistance = 20;

    std::vector<int> drawFrames;
    // Lies far outside the patrol range of 20, so the target found on frame 1 differs from it and
    // is recorded as a draw.
    ls::Vec3 last(1e9f, 0, 1e9f);
    for (int frame = 1; frame <= 30; ++frame) {
        world.app.RunFrame();
        const ls::Vec3 target = world.enemy->targetPosition;
        // A draw is recognised by the target moving, so the frames in between must leave x and z
        // exactly as they were.
        if (target.x != last.x || target.z != last.z) {
            drawFrames.push_back(frame);
            EXPECT_EQ(world.enemy->timeToThink(), 0.25f) << "no countdown on the frame of the draw";
            // Around the world origin, not around the wanderer standing at (150, -150).
            EXPECT_LE(std::abs(target.x), 20.0f);
            EXPECT_LE(std::abs(target.z), 20.0f);
        }
        last = target;
    }
    // Eight frames count 0.25 s down to 0, the ninth draws again.
    EXPECT_EQ(drawFrames, (std::vector<int>{1, 10, 19, 28}));
}

TEST(Enemy, RunsAtItsSpeedTowardsItsTargetOrStandsIdle) {
    bool sawRun = false, sawIdle = false;
    // Chance decides whether a wanderer runs or idles, so seeds are tried, each in a fresh world,
    // until both have been seen. If 39 seeds do not show both, the checks after the loop fail.
    for (uint64_t seed = 1; seed < 40 && !(sawRun && sawIdle); ++seed) {
        WanderWorld world;
        // Must come before the first frame, in which the first target is drawn, so that each seed
        // repeats the same outcome.
        world.app.random().Seed(seed);
        // The 90 frames below last 1.5 s, far less than 100 s, so there is a single draw and
        // neither target nor state changes during the measurement.
        world.enemy->AiDelayMin = world.enemy->AiDelayMax = 100;
        world.enemy->PatolDistance = 50;
        // Gives him a second to settle and turn, so that the next 30 frames measure steady
        // movement.
        world.app.RunFrames(60);
        const ls::Vec3 before = world.body->transform().position();
        world.app.RunFrames(30);
        const ls::Vec3 moved = world.Flat(world.body->transform().position() - before);
        const ls::Vec3 toTarget = world.Flat(world.enemy->targetPosition - before);
        if (world.enemy->currentState() == 0) {
            sawRun = true;
            // At 3 m a second, 30 frames of 1/60 s cover 3 * 0.5 = 1.5 m.
            EXPECT_NEAR(ls::Magnitude(moved), 3.0f * 0.5f, 0.05f);
            // A dot product over 0.999 allows about 2.5 degrees between the path and the target;
            // the facing below may be off by about 8.
            EXPECT_GT(ls::Dot(ls::Normalized(moved), ls::Normalized(toTarget)), 0.999f);
            EXPECT_GT(ls::Dot(world.body->transform().forward(), ls::Normalized(toTarget)), 0.99f)
                << "turned to face the target";
            EXPECT_TRUE(world.animation->IsPlaying("Run"));
        } else {
            sawIdle = true;
            EXPECT_LT(ls::Magnitude(moved), 1e-3f);
            EXPECT_TRUE(world.animation->IsPlaying("Idle"));
            EXPECT_FALSE(world.animation->IsPlaying("Run"));
        }
    }
    EXPECT_TRUE(sawRun);
    EXPECT_TRUE(sawIdle);
}

TEST(Enemy, FallsFasterEverySecondAirborneAndKeepsTheLastFallSpeedAfterLanding) {
    WanderWorld world(ls::Vec3(0, 12, 0));
    world.enemy->PatolDistance = 0;  // the target is the point it stands over: no walking
    world.enemy->GravityMult = 2;
    world.app.RunFrame();
    ASSERT_FALSE(world.enemy->grounded());
    // 180 per second at GravityMult 2: 3 per frame of 1/60 s.
    EXPECT_NEAR(world.enemy->fallVelocity(), -3.0f, 1e-4f);
    // Starts at 1 for the frame already run above. The frame of the landing is not counted, since
    // it adds nothing to the fall speed: 10 airborne frames would give -30. The limit of 200 ends
    // the loop if he never lands.
    int airborne = 1;
    while (!world.enemy->grounded() && airborne < 200) {
        world.app.RunFrame();
        if (!world.enemy->grounded()) ++airborne;
    }
    ASSERT_TRUE(world.enemy->grounded());
    const float landed = world.enemy->fallVelocity();
    EXPECT_NEAR(landed, -3.0f * static_cast<float>(airborne), 1e-2f);
    world.app.RunFrames(60);
    // An exact comparison: a second of standing neither resets the speed nor adds gravity to it.
    EXPECT_EQ(world.enemy->fallVelocity(), landed);
    EXPECT_NEAR(world.body->transform().position().y, 1.0f, 0.05f) << "standing on the ground";
}

TEST(Enemy, GroundProbeNeedsACollider) {
    WanderWorld world;
    auto* probe = ls::GameObject::Create("Probe");
    // The false argument adds the component without the controller and damage model that normally
    // come with it, which is the only way here to have an Enemy without a collider.
    auto* bare = static_cast<Enemy*>(probe->AddComponent(ls::TypeOf<Enemy>(), false));
    EXPECT_FALSE(bare->GroundChecking()) << "no collider";

    // A thin box 0.1 m over the ground: the ray of 0.1 + 0.1 m from its centre reaches the ground.
    probe->transform().SetPosition(ls::Vec3(20, 0.15f, 0));
    probe->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.2f, 0.1f, 0.2f));
    // A frame runs after each placement and before the probe, so that physics knows the collider
    // at its new position.
    world.app.RunFrame();
    EXPECT_TRUE(bare->GroundChecking());
    // From a centre at 0.5 the ray of 0.2 ends at 0.3, above the ground.
    probe->transform().SetPosition(ls::Vec3(20, 0.5f, 0));
    world.app.RunFrame();
    EXPECT_FALSE(bare->GroundChecking());
}

}  // namespace
}  // namespace game

// The rig's motor on real physics: walking speeds by direction and run multiplier, stepping off a ledge
// into a capped fall, and jumping.

#include "game/player/character_motor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "game/player/register_player.h"

namespace game {
namespace {

// Ground whose top is at height 0 and, when asked, a platform 2 m high whose edge is at x = 0.
struct MotorWorld {
    explicit MotorWorld(bool platform = false) {
        RegisterPlayerTypes();
        AddBox(ls::Vec3(0.0f, -0.5f, 0.0f), ls::Vec3(60.0f, 1.0f, 60.0f));
        if (platform) AddBox(ls::Vec3(-5.0f, 1.0f, 0.0f), ls::Vec3(10.0f, 2.0f, 10.0f));
        rig = ls::GameObject::Create("Rig");
        rig->transform().SetPosition(ls::Vec3(platform ? -2.0f : 0.0f, platform ? 3.0f : 1.0f, 0.0f));
        motor = rig->AddComponent<CharacterMotor>();
        app.RunFrames(10);  // settle on the ground
    }
    void AddBox(ls::Vec3 center, ls::Vec3 size) {
        auto* box = ls::GameObject::Create("Box");
        box->transform().SetPosition(center);
        box->AddComponent<ls::BoxCollider>()->SetSize(size);
    }
    float Feet() const { return rig->transform().position().y - 1.0f; }

    ls::Application app;
    ls::GameObject* rig = nullptr;
    CharacterMotor* motor = nullptr;
};

TEST(CharacterMotor, AddingItAddsTheCharacterController) {
    MotorWorld world;
    EXPECT_NE(world.rig->GetComponent<ls::CharacterController>(), nullptr);
    EXPECT_TRUE(world.motor->grounded());
    EXPECT_NEAR(world.Feet(), 0.0f, 0.02f);
}

TEST(CharacterMotor, WalksAtTheTopSpeedOfItsDirectionScaledByTheRunMultiplier) {
    struct Case {
        ls::Vec3 command;
        float boost;
        float speed;
    };
    // Forward 5, sideways 3, backwards 2; the rig faces +X, so its forward is world +X.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 1.0f, 5.0f},
        {{1.0f, 0.0f, 0.0f}, 1.5f, 7.5f},
        {{-1.0f, 0.0f, 0.0f}, 1.0f, 2.0f},
        {{0.0f, 0.0f, 1.0f}, 1.0f, 3.0f},
        {{0.5f, 0.0f, 0.0f}, 1.0f, 2.5f},  // half the input, half the speed
        {{3.0f, 0.0f, 0.0f}, 1.0f, 5.0f},  // longer than 1 counts as 1
        {{0.70710678f, 0.0f, -0.70710678f}, 1.0f, 15.0f / std::sqrt(17.0f)},  // on the ellipse
    };
    for (const Case& c : cases) {
        MotorWorld world;
        world.rig->transform().SetRotation(ls::Euler(0.0f, 90.0f, 0.0f));
        world.motor->movement.maxSidewaysSpeed = 3.0f;
        world.motor->movement.maxBackwardsSpeed = 2.0f;
        world.motor->inputMoveDirection = c.command;
        world.motor->boostMults = c.boost;
        const ls::Vec3 start = world.rig->transform().position();
        world.app.RunFrames(60);
        const ls::Vec3 v = world.motor->velocity();
        const ls::Vec3 along = ls::Normalized(ls::Vec3(c.command.x, 0.0f, c.command.z));
        EXPECT_NEAR(ls::Dot(v, along), c.speed, 0.02f)
            << c.command.x << ", " << c.command.z << " x" << c.boost;
        EXPECT_NEAR(ls::Magnitude(v), c.speed, 0.02f);
        EXPECT_TRUE(world.motor->grounded());
        EXPECT_NEAR(world.Feet(), 0.0f, 0.02f);
        // It got there at the ground acceleration: a 30 m/s² run-up loses speed² / 60 metres.
        const float covered = ls::Distance(world.rig->transform().position(), start);
        EXPECT_NEAR(covered, c.speed * 1.0f - c.speed * c.speed / 60.0f, 0.1f);
    }
}

TEST(CharacterMotor, StopsWhenTheCommandEndsOrControlIsTaken) {
    MotorWorld world;
    world.motor->inputMoveDirection = ls::Vec3(0.0f, 0.0f, 1.0f);
    world.app.RunFrames(30);
    ASSERT_GT(world.motor->velocity().z, 4.9f);
    world.motor->canControl = false;
    world.app.RunFrames(6);  // 0.1 s at 30 m/s²: 3 m/s lost
    EXPECT_NEAR(world.motor->velocity().z, 2.0f, 0.15f);
    world.app.RunFrames(30);
    EXPECT_LT(ls::Magnitude(world.motor->velocity()), 0.01f);
}

TEST(CharacterMotor, SteppingOffALedgeFallsUnderGravityCappedAtTheFallSpeedAndLands) {
    MotorWorld world(true);
    ASSERT_NEAR(world.Feet(), 2.0f, 0.02f);
    world.motor->movement.maxFallSpeed = 4.0f;
    world.motor->inputMoveDirection = ls::Vec3(1.0f, 0.0f, 0.0f);

    float fastestFall = 0.0f;
    bool leftTheGround = false;
    for (int frame = 0; frame < 120 && !(leftTheGround && world.motor->grounded()); ++frame) {
        world.app.RunFrame();
        if (!world.motor->grounded()) leftTheGround = true;
        fastestFall = std::max(fastestFall, -world.motor->velocity().y);
    }
    EXPECT_TRUE(leftTheGround);
    EXPECT_TRUE(world.motor->grounded());
    EXPECT_NEAR(world.Feet(), 0.0f, 0.02f);
    EXPECT_GT(world.rig->transform().position().x, 0.4f);
    // 2 m at 10 m/s² would end at 6.3 m/s; the cap holds it at 4.
    EXPECT_GT(fastestFall, 3.9f);
    EXPECT_LT(fastestFall, 4.01f);
}

TEST(CharacterMotor, JumpsToItsBaseHeightWhileJumpIsHeldOnTheGround) {
    MotorWorld world;
    world.motor->inputJump = true;
    float highest = 0.0f;
    world.app.RunFrame();
    for (int frame = 0; frame < 60; ++frame) {
        world.app.RunFrame();
        highest = std::max(highest, world.Feet());
        if (frame == 2) {
            EXPECT_FALSE(world.motor->grounded());
            world.motor->inputJump = false;
        }
    }
    EXPECT_NEAR(highest, 1.0f, 0.06f);
    EXPECT_TRUE(world.motor->grounded());
    EXPECT_NEAR(world.Feet(), 0.0f, 0.02f);

    // Without control, or with jumping switched off, it stays down.
    for (int blocked = 0; blocked < 2; ++blocked) {
        world.motor->canControl = blocked != 0;
        world.motor->jumping.enabled = blocked == 0;
        world.motor->inputJump = true;
        world.app.RunFrames(30);
        EXPECT_NEAR(world.Feet(), 0.0f, 0.02f) << (blocked ? "jumping disabled" : "no control");
    }
}

}  // namespace
}  // namespace game

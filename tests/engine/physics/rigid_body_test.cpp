// Bodies and rigid-body dynamics of the physics world.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/math/near.h"
#include "tests/engine/physics/physics_helpers.h"

namespace ls {
namespace {

/// A 2 kg ball floating free of gravity.
BodyId AddFloatingBall(PhysicsWorld& world, Vec3 at = kVec3Zero) {
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.shape = ShapeDesc::Sphere(0.5f);
    desc.position = at;
    desc.mass = 2.0f;
    // With no gravity and no angular drag, only the pushes a test gives can change the ball's
    // motion, so the expected speeds can be exact.
    desc.useGravity = false;
    desc.angularDrag = 0.0f;
    return world.CreateBody(desc);
}

TEST(PhysicsBodies, DestroyedIdGoesStaleAndItsSlotGetsANewGeneration) {
    PhysicsWorld world;
    const BodyId first = AddBox(world, Vec3(0, 0, 5), Vec3(1));
    world.DestroyBody(first);
    EXPECT_FALSE(world.IsValid(first));
    // An id made by default never stands for a body.
    EXPECT_FALSE(world.IsValid(BodyId{}));

    BodyDesc desc;
    desc.position = Vec3(3, 0, 0);
    desc.userData = 42;
    const BodyId second = world.CreateBody(desc);
    // The freed slot is used again at once, so only the generation tells the two ids apart.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);

    // The stale id reaches nothing, not even the body now in its slot.
    world.SetTransform(first, Vec3(9, 9, 9), kQuatIdentity);
    world.DestroyBody(first);
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_TRUE(Near(world.Position(second), Vec3(3, 0, 0)));
    EXPECT_EQ(world.UserData(second), 42u);
    // Reading through a stale id gives zeros and not the values of the slot's new owner.
    EXPECT_EQ(world.UserData(first), 0u);
    EXPECT_TRUE(Near(world.Position(first), kVec3Zero));
}

TEST(PhysicsRigidBody, ImpulseGivesVelocityAtOnceAndTheBodyCoasts) {
    PhysicsWorld world;
    const BodyId ball = AddFloatingBall(world);
    world.AddForce(ball, Vec3(4, 0, 0), ForceMode::Impulse);
    // An impulse of 4 on 2 kg gives 2 m/s before any step has run. The 50 steps that follow cover
    // 2 m with no loss of speed.
    EXPECT_TRUE(Near(world.Velocity(ball), Vec3(2, 0, 0)));
    StepFor(world, 1.0f);
    EXPECT_TRUE(Near(world.Velocity(ball), Vec3(2, 0, 0), 1e-4f));
    EXPECT_TRUE(Near(world.Position(ball), Vec3(2, 0, 0), 1e-3f));
}

TEST(PhysicsRigidBody, ImpulseWakesABodyAtRest) {
    PhysicsWorld world;
    AddFloor(world);
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.shape = ShapeDesc::Box(Vec3(0.5f));
    // Placed exactly on the floor, whose top is at 0, so the crate can settle without a drop.
    desc.position = Vec3(0, 0.5f, 0);
    const BodyId crate = world.CreateBody(desc);
    StepFor(world, 4.0f);
    // The rest of the test means nothing unless the crate really has fallen asleep.
    ASSERT_TRUE(world.IsSleeping(crate));

    world.AddForce(crate, Vec3(0, 5, 0), ForceMode::Impulse);
    EXPECT_FALSE(world.IsSleeping(crate));
    world.Step(kStep);
    // Rising 0.05 m within one step of 0.02 s takes more than 2.5 m/s upward, so the impulse was
    // kept through the waking and not lost.
    EXPECT_GT(world.Position(crate).y, 0.55f);
}

TEST(PhysicsRigidBody, ForceModesScaleByMassAndStepAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step of a 2 kg body pushed by 10
    };
    // The two continuous modes are multiplied by the step and the two instant ones are not; Force
    // and Impulse also divide by the mass. A push of 10 gives 0.1, 0.2, 5 and 10 m/s in turn.
    const std::vector<Case> cases = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld world;
        const BodyId ball = AddFloatingBall(world);
        world.AddForce(ball, Vec3(0, 0, 10), c.mode);
        world.Step(kStep);
        EXPECT_NEAR(world.Velocity(ball).z, c.expectedSpeed, 1e-4f);
        // A continuous force lasts one step only.
        world.Step(kStep);
        // If the force were still acting, the Force case would now read 0.2 and not 0.1.
        EXPECT_NEAR(world.Velocity(ball).z, c.expectedSpeed, 1e-4f);
    }
}

TEST(PhysicsRigidBody, TorqueModesTurnBySphereInertia) {
    // A solid ball of 2 kg and radius 0.5 m: inertia 0.4 × 2 × 0.25 = 0.2 kg m².
    struct Case {
        ForceMode mode;
        float expectedSpin;
    };
    // The same pattern as for forces, with inertia in place of mass: a torque of 1 gives 0.1,
    // 0.02, 5 and 1 rad/s.
    const std::vector<Case> cases = {
        {ForceMode::Force, 1.0f / 0.2f * kStep},
        {ForceMode::Acceleration, 1.0f * kStep},
        {ForceMode::Impulse, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld world;
        const BodyId ball = AddFloatingBall(world);
        world.AddTorque(ball, Vec3(0, 1, 0), c.mode);
        world.Step(kStep);
        EXPECT_TRUE(Near(world.AngularVelocity(ball), Vec3(0, c.expectedSpin, 0), 1e-3f));
    }
}

TEST(PhysicsRigidBody, GravityDragAndFrozenAxes) {
    PhysicsWorld world;
    // One description is changed and used again for all four balls, so each inherits what was set
    // before it. They stand 5 m apart with a radius of 0.5 and never touch.
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.shape = ShapeDesc::Sphere(0.5f);
    desc.angularDrag = 0.0f;

    const BodyId falling = world.CreateBody(desc);
    desc.position.x = 5;
    desc.useGravity = false;
    const BodyId floating = world.CreateBody(desc);
    desc.position.x = 10;
    // Gravity is on again for this ball, so only the frozen Y axis can hold it up.
    desc.useGravity = true;
    desc.freeze = kFreezePositionY | kFreezeRotation;
    const BodyId pinned = world.CreateBody(desc);
    desc.position.x = 15;
    desc.freeze = kFreezeNone;
    desc.useGravity = false;
    desc.drag = 1.0f;
    const BodyId dragged = world.CreateBody(desc);

    world.SetVelocity(dragged, Vec3(0, 0, 10));
    world.AddTorque(pinned, Vec3(3, 3, 3), ForceMode::VelocityChange);
    StepFor(world, 1.0f);

    // Fifty steps of 0.02 s at 9.81 m/s² add up to 9.81 m/s.
    EXPECT_NEAR(world.Velocity(falling).y, -9.81f, 1e-3f);
    EXPECT_TRUE(Near(world.Position(floating), Vec3(5, 0, 0)));
    EXPECT_TRUE(Near(world.Position(pinned), Vec3(10, 0, 0)));
    EXPECT_TRUE(Near(world.AngularVelocity(pinned), kVec3Zero));
    // Each step divides the speed by 1 + drag × step = 1.02, which leaves about 3.715 after 50
    // steps. Multiplying by 0.98 instead would leave about 3.642, well outside the tolerance.
    EXPECT_NEAR(world.Velocity(dragged).z, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);

    // Freezing an axis later also stops the motion along it; gravity switched off stops the pull.
    world.SetFrozenAxes(falling, kFreezePositionY);
    // Read without a step in between: freezing the axis clears the speed along it at once.
    EXPECT_FLOAT_EQ(world.Velocity(falling).y, 0.0f);
    world.SetFrozenAxes(falling, kFreezeNone);
    world.SetUseGravity(falling, false);
    world.Step(kStep);
    // The speed lost to the freeze doesn't come back when the axis is freed.
    EXPECT_FLOAT_EQ(world.Velocity(falling).y, 0.0f);
}

TEST(PhysicsRigidBody, OnlyDynamicBodiesTakeForces) {
    PhysicsWorld world;
    const BodyId still = AddBox(world, kVec3Zero, Vec3(1));
    const BodyId carried = AddBox(world, Vec3(5, 0, 0), Vec3(1), kDefaultLayer, BodyType::Kinematic);
    for (BodyId id : {still, carried}) {
        world.AddForce(id, Vec3(0, 100, 0), ForceMode::Impulse);
        // A set velocity is ignored as well, even for the kinematic body, which moves only by
        // SetTransform.
        world.SetVelocity(id, Vec3(1, 0, 0));
    }
    StepFor(world, 0.5f);
    EXPECT_TRUE(Near(world.Position(still), kVec3Zero));
    EXPECT_TRUE(Near(world.Position(carried), Vec3(5, 0, 0)));

    // A kinematic body moved by hand reports the speed of the move.
    world.SetTransform(carried, Vec3(5.1f, 0, 0), kQuatIdentity);
    world.Step(kStep);
    // 0.1 m covered in one step of 0.02 s is 5 m/s.
    EXPECT_TRUE(Near(world.Velocity(carried), Vec3(5, 0, 0), 1e-3f));
}

TEST(PhysicsRigidBody, SwitchingToKinematicStopsItAndBackToDynamicLetsItFall) {
    PhysicsWorld world;
    const BodyId ball = AddBall(world, kVec3Zero, 0.5f);
    StepFor(world, 0.5f);
    world.SetType(ball, BodyType::Kinematic);
    // Taken right after the switch, while the ball had been falling for half a second; it must not
    // drift on from here.
    const Vec3 held = world.Position(ball);
    StepFor(world, 0.5f);
    EXPECT_TRUE(Near(world.Position(ball), held));
    world.SetType(ball, BodyType::Dynamic);
    StepFor(world, 0.5f);
    // Half a second of falling from rest covers about 1.2 m, so a drop of 1 m shows that gravity
    // is acting again.
    EXPECT_LT(world.Position(ball).y, held.y - 1.0f);
}

TEST(PhysicsRigidBody, BadMassIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    PhysicsWorld world;
    const BodyId ball = AddFloatingBall(world);
    world.SetMass(ball, 0.0f);
    world.SetMass(ball, NAN);
    SetLogSink(std::move(previous));
    EXPECT_EQ(world.Mass(ball), 2.0f);
    // One line for the zero mass and one for NaN.
    EXPECT_EQ(lines.size(), 2u);
    world.AddForce(ball, Vec3(2, 0, 0), ForceMode::Impulse);
    // The old mass is still the one used for motion, not just the one reported: 2 / 2 kg gives 1
    // m/s.
    EXPECT_TRUE(Near(world.Velocity(ball), Vec3(1, 0, 0)));
}

}  // namespace
}  // namespace ls

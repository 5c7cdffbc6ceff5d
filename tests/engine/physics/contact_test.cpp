// Trigger entries and collision entries reported after each step.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/math/near.h"
#include "tests/engine/physics/physics_helpers.h"

namespace ls {
namespace {

/// Every event of the kind seen over `steps` steps.
std::vector<ContactEvent> Collect(PhysicsWorld& world, int steps, ContactKind kind) {
    std::vector<ContactEvent> seen;
    for (int i = 0; i < steps; ++i) {
        // The list is read after every single step because it holds the events of the last step
        // only. If old events stayed in it, one entry would be collected again on each later step
        // and the counts of 1 below would fail.
        world.Step(kStep);
        for (const ContactEvent& e : world.ContactEvents()) {
            if (e.kind == kind) seen.push_back(e);
        }
    }
    return seen;
}

TEST(PhysicsTriggers, ABodyPassingThroughIsReportedOnceEachTimeItEnters) {
    PhysicsWorld world;
    // The size is given as half extents, so the volume spans -2 to 2. The ball of radius 0.25
    // first touches it with its centre at x = -2.25, which is 1.75 m from the start or 0.875 s at
    // 2 m/s.
    const BodyId volume = AddBox(world, kVec3Zero, Vec3(2), kDefaultLayer, BodyType::Static, true);
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.shape = ShapeDesc::Sphere(0.25f);
    desc.position = Vec3(-4, 0, 0);
    // Without gravity the ball keeps its height and its speed, so the velocity check can compare
    // with the starting value.
    desc.useGravity = false;
    const BodyId ball = world.CreateBody(desc);
    world.SetVelocity(ball, Vec3(2, 0, 0));

    // Four seconds at 2 m/s: in at about 0.9 s, out at about 3.1 s.
    std::vector<ContactEvent> entries = Collect(world, 200, ContactKind::TriggerEnter);
    ASSERT_EQ(entries.size(), 1u);
    // For trigger entries the volume is expected as a and the visitor as b, whereas the collision
    // tests accept either order.
    EXPECT_EQ(entries[0].a, volume);
    EXPECT_EQ(entries[0].b, ball);
    EXPECT_TRUE(Near(world.Velocity(ball), Vec3(2, 0, 0), 1e-4f)) << "a trigger never blocks";

    // Back out of it and through again: a second entry.
    world.SetTransform(ball, Vec3(-4, 0, 0), kQuatIdentity);
    // The velocity is not set again: the second pass relies on SetTransform leaving the ball its 2
    // m/s.
    entries = Collect(world, 200, ContactKind::TriggerEnter);
    EXPECT_EQ(entries.size(), 1u);
}

TEST(PhysicsTriggers, WhatCountsAsEnteringAStillVolume) {
    struct Case {
        const char* visitor;
        BodyType type;
        bool isTrigger;
        bool movedIn;  // placed outside and moved in with SetTransform
        size_t expectedEntries;
    };
    const std::vector<Case> cases = {
        {"dynamic body", BodyType::Dynamic, false, false, 1},
        {"kinematic body moved in", BodyType::Kinematic, false, true, 1},
        {"static collider moved in (follows its object)", BodyType::Static, false, true, 1},
        {"static collider that never moves", BodyType::Static, false, false, 0},
        {"another trigger moved in", BodyType::Kinematic, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visitor);
        PhysicsWorld world;
        AddBox(world, kVec3Zero, Vec3(2), kDefaultLayer, BodyType::Static, true);
        BodyDesc desc;
        desc.type = c.type;
        desc.isTrigger = c.isTrigger;
        desc.useGravity = false;
        desc.shape = ShapeDesc::Box(Vec3(0.5f));
        // At 0.5 the visitor spans 0 to 1 along x, wholly inside the volume; at 10 it is well
        // clear of it.
        desc.position = c.movedIn ? Vec3(10, 0, 0) : Vec3(0.5f, 0, 0);
        const BodyId visitor = world.CreateBody(desc);
        if (c.movedIn) {
            // One step outside comes first, so that the entry counted below can only come from the
            // move.
            EXPECT_TRUE(Collect(world, 1, ContactKind::TriggerEnter).empty());
            world.SetTransform(visitor, Vec3(0.5f, 0, 0), kQuatIdentity);
        }
        // Twenty steps inside also show that staying in the volume adds no further entries.
        EXPECT_EQ(Collect(world, 20, ContactKind::TriggerEnter).size(), c.expectedEntries);
    }
}

TEST(PhysicsTriggers, OverlapOfBoundsAloneIsNoEntry) {
    // A ball in the corner of a box's bounds, outside the rotated box itself.
    PhysicsWorld world;
    BodyDesc volume;
    volume.shape = ShapeDesc::Box(Vec3(1));
    // Turned by 45 degrees, the box reaches 1.41 along x and z, so its bounds contain the ball at
    // (1.2, 1.2). Along that diagonal, though, its face is 1 from the centre, while the nearest
    // point of the ball is at 1.70 - 0.1 = 1.60.
    volume.rotation = AngleAxis(45.0f, Vec3(0, 1, 0));
    volume.isTrigger = true;
    world.CreateBody(volume);
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.shape = ShapeDesc::Sphere(0.1f);
    desc.position = Vec3(1.2f, 0, 1.2f);
    world.CreateBody(desc);
    EXPECT_TRUE(Collect(world, 5, ContactKind::TriggerEnter).empty());
}

TEST(PhysicsCollisions, ABallLandingIsReportedOnceWithItsImpactSpeed) {
    PhysicsWorld world;
    const BodyId floor = AddFloor(world);
    const BodyId ball = AddBall(world, Vec3(0, 2.5f, 0), 0.5f);

    std::vector<ContactEvent> hits = Collect(world, 150, ContactKind::CollisionEnter);
    ASSERT_EQ(hits.size(), 1u) << "resting on the floor is one touch";
    const ContactEvent& hit = hits[0];
    // Either body may come first in the pair. The relative velocity and the normal change sign
    // with the order, so both are turned to the ball's side before they are checked.
    const bool ballFirst = hit.a == ball;
    EXPECT_EQ(ballFirst ? hit.b : hit.a, floor);
    // Falling 2 m: about 6.3 m/s downwards when it lands; the normal points from b to a.
    const Vec3 ballVelocity = ballFirst ? hit.relativeVelocity : -hit.relativeVelocity;
    // From v = sqrt(2 * 9.81 * 2) = 6.26. The tolerance covers one step of gravity, about 0.2 m/s.
    EXPECT_NEAR(ballVelocity.y, -6.26f, 0.25f);
    EXPECT_TRUE(Near(ballFirst ? hit.normal : -hit.normal, Vec3(0, 1, 0), 1e-3f));
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(world.Position(ball).y, 0.5f, 0.02f);
}

TEST(PhysicsCollisions, LayersKeptApartPassThroughWithoutEvents) {
    PhysicsWorld world;
    CollisionMatrix matrix;
    matrix.SetCollides(0, 8, false);
    world.SetCollisionMatrix(matrix);
    AddBox(world, Vec3(0, -0.5f, 0), Vec3(20, 0.5f, 20), 8);
    const BodyId ball = AddBall(world, Vec3(0, 1, 0), 0.5f);
    EXPECT_TRUE(Collect(world, 50, ContactKind::CollisionEnter).empty());
    // A floor that stopped the ball would hold it at 0.5; one second of free fall takes it well
    // below -1.
    EXPECT_LT(world.Position(ball).y, -1.0f);

    // Changing the matrix afterwards applies to bodies already there.
    world.SetCollisionMatrix(CollisionMatrix{});
    world.SetTransform(ball, Vec3(0, 1, 0), kQuatIdentity);
    // Clears the speed gained in the fall, so the ball drops from rest again.
    world.SetVelocity(ball, kVec3Zero);
    EXPECT_EQ(Collect(world, 50, ContactKind::CollisionEnter).size(), 1u);
}

TEST(PhysicsCollisions, ADisabledBodyIsOutOfTheWorldAndTouchesAfreshWhenBack) {
    PhysicsWorld world;
    const BodyId floor = AddFloor(world);
    const BodyId ball = AddBall(world, Vec3(0, 0.5f, 0), 0.5f);
    EXPECT_EQ(Collect(world, 10, ContactKind::CollisionEnter).size(), 1u);

    world.SetEnabled(floor, false);
    RayHit hit;
    // The ray passes far from the ball, so only the floor could be hit. No step has run since the
    // floor was disabled: queries must leave it out at once.
    EXPECT_FALSE(world.Raycast(Vec3(5, 5, 5), Vec3(0, -1, 0), hit));
    EXPECT_TRUE(Collect(world, 1, ContactKind::CollisionEnter).empty());
    world.SetEnabled(floor, true);
    // The ball fell a little during the step without a floor, so it is put back to just touching.
    world.SetTransform(ball, Vec3(0, 0.5f, 0), kQuatIdentity);
    world.SetVelocity(ball, kVec3Zero);
    EXPECT_EQ(Collect(world, 10, ContactKind::CollisionEnter).size(), 1u);
}

TEST(PhysicsCollisions, DestroyingABodyMidTouchLeavesNoStaleReport) {
    PhysicsWorld world;
    AddFloor(world);
    const BodyId first = AddBall(world, Vec3(0, 0.5f, 0), 0.5f);
    EXPECT_EQ(Collect(world, 5, ContactKind::CollisionEnter).size(), 1u);
    // The next body takes the same slot and lands in the same place: a new touch.
    world.DestroyBody(first);
    const BodyId second = AddBall(world, Vec3(0, 0.5f, 0), 0.5f);
    // The test depends on the slot being reused: only then could a remembered touch of the
    // destroyed ball be mistaken for this one and hide the new entry.
    ASSERT_EQ(second.index, first.index);
    const std::vector<ContactEvent> hits = Collect(world, 5, ContactKind::CollisionEnter);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].a == second || hits[0].b == second);
}

}  // namespace
}  // namespace ls

// The capsule character controller: sliding, steps, ledges, grounded flag and velocity.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/math/near.h"
#include "tests/engine/physics/physics_helpers.h"

namespace ls {
namespace {

// Walk adds gravity up itself from this value, because MoveCharacter is given a plain
// displacement.
constexpr float kGravity = 9.81f;

/// A world with one 2 m tall, 0.8 m wide character, moved the way the game's motors move it.
struct WalkerScene {
    /// Puts the character with its feet at `feet`.
    void AddWalker(Vec3 feet) {
        CharacterDesc desc;
        // The body's position is the middle of the capsule, half its 2 m height above the feet.
        // Feet() takes off the same 1 m.
        desc.position = feet + Vec3(0, 1, 0);
        desc.radius = 0.4f;
        desc.height = 2.0f;
        walker = world.CreateCharacter(desc);
    }

    /// Walks at `velocity` (m/s) for `seconds`, falling under gravity while not grounded.
    void Walk(Vec3 velocity, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            // On the ground a steady 0.5 m/s downwards keeps the capsule pressed to the floor, so
            // that the next move finds it again, and wipes out the speed of an earlier fall. In
            // the air the speed grows by g times the step.
            fallSpeed = world.IsGrounded(walker) ? 0.5f : fallSpeed + kGravity * kStep;
            world.MoveCharacter(walker, (velocity - Vec3(0, fallSpeed, 0)) * kStep, kStep);
        }
    }

    float Feet() const { return world.Position(walker).y - 1.0f; }
    uint8_t Flags() const { return world.LastCollisionFlags(walker); }

    PhysicsWorld world;
    BodyId walker;
    // Kept between calls to Walk, so a fall split over two calls goes on at the speed it had
    // reached.
    float fallSpeed = 0.0f;
};

TEST(PhysicsCharacterController, SteppingOffALedgeFallsAndLandsOnTheGroundBelow) {
    WalkerScene scene;
    AddFloor(scene.world, 0.0f);
    // The second vector holds half extents: the box runs from x = -10 to 0 and from y = 0 to 2.
    AddBox(scene.world, Vec3(-5, 1, 0), Vec3(5, 1, 5));  // a platform 2 m high, its edge at x = 0
    scene.AddWalker(Vec3(-2, 2, 0));

    // 0.5 s at 2 m/s takes the walker from x = -2 to -1, still well on the platform.
    scene.Walk(Vec3(2, 0, 0), 0.5f);
    EXPECT_TRUE(scene.world.IsGrounded(scene.walker));
    EXPECT_NEAR(scene.Feet(), 2.0f, 0.02f);
    EXPECT_NEAR(scene.world.CharacterVelocity(scene.walker).x, 2.0f, 1e-3f);

    // Right at the edge it still stands; 0.4 s on it has left the platform.
    scene.Walk(Vec3(2, 0, 0), 0.5f);
    EXPECT_TRUE(scene.world.IsGrounded(scene.walker));
    EXPECT_NEAR(scene.Feet(), 2.0f, 0.02f);
    // This brings it to x = 0.8, where a capsule of radius 0.4 is clear of the edge.
    scene.Walk(Vec3(2, 0, 0), 0.4f);
    EXPECT_FALSE(scene.world.IsGrounded(scene.walker));
    EXPECT_LT(scene.Feet(), 2.0f);
    EXPECT_LT(scene.world.CharacterVelocity(scene.walker).y, -1.0f);

    scene.Walk(Vec3(2, 0, 0), 1.0f);
    EXPECT_TRUE(scene.world.IsGrounded(scene.walker));
    EXPECT_NEAR(scene.Feet(), 0.0f, 0.02f);
    // 2.4 s of walking in total cover 4.8 m from x = -2: falling does not slow the sideways
    // motion.
    EXPECT_NEAR(scene.world.Position(scene.walker).x, 2.8f, 0.05f);
}

TEST(PhysicsCharacterController, WallsBlockAndTheWalkerSlidesAlongThem) {
    WalkerScene scene;
    AddFloor(scene.world);
    AddBox(scene.world, Vec3(3, 1.5f, 0), Vec3(0.5f, 1.5f, 10));  // its face is at x = 2.5
    scene.AddWalker(kVec3Zero);

    scene.Walk(Vec3(2, 0, 2), 2.0f);
    const Vec3 at = scene.world.Position(scene.walker);
    // The wall's face at 2.5 less the radius of 0.4. The motion along z is not held back and
    // covers its full 4 m.
    EXPECT_NEAR(at.x, 2.1f, 0.02f);
    EXPECT_NEAR(at.z, 4.0f, 0.05f);
    // The flags are bits from the last move, so a walker on the floor that presses against a wall
    // has both set.
    EXPECT_TRUE(scene.Flags() & kCollidedSides);
    EXPECT_TRUE(scene.Flags() & kCollidedBelow);
}

TEST(PhysicsCharacterController, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // The step offset is left at its default, which these heights bracket: 0.28 m is climbed and
    // 0.5 m is not.
    for (const Case& c : {Case{0.1f, true}, Case{0.28f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        WalkerScene scene;
        AddFloor(scene.world);
        AddBox(scene.world, Vec3(5, c.height / 2, 0), Vec3(3, c.height / 2, 3));  // its edge at x = 2
        scene.AddWalker(kVec3Zero);
        scene.Walk(Vec3(2, 0, 0), 2.0f);
        EXPECT_TRUE(scene.world.IsGrounded(scene.walker));
        if (c.climbs) {
            EXPECT_NEAR(scene.Feet(), c.height, 0.02f);
            EXPECT_GT(scene.world.Position(scene.walker).x, 3.5f);
        } else {
            EXPECT_NEAR(scene.Feet(), 0.0f, 0.02f);
            // Stopped with its surface at the step's edge: 2 less the radius of 0.4. Unhindered it
            // would have walked 4 m.
            EXPECT_NEAR(scene.world.Position(scene.walker).x, 1.6f, 0.02f);
        }
    }
}

TEST(PhysicsCharacterController, SlopesSteeperThanTheLimitAreWalls) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // The slope limit is left at its default; it lies between these two angles.
    for (const Case& c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        WalkerScene scene;
        AddFloor(scene.world);
        // A ramp rising towards +X from x = 2.
        BodyDesc ramp;
        ramp.shape = ShapeDesc::Box(Vec3(10, 0.5f, 5));
        ramp.rotation = AngleAxis(c.degrees, Vec3(0, 0, 1));
        const Vec3 along(std::cos(c.degrees * kDeg2Rad), std::sin(c.degrees * kDeg2Rad), 0);
        const Vec3 surfaceNormal(-along.y, along.x, 0);
        // Sets the box so that its top face starts at (2, 0, 0): half its length up the slope,
        // then half its thickness down into it. At 30 degrees the centre comes to about (10.91,
        // 4.57, 0).
        ramp.position = Vec3(2, 0, 0) + along * 10.0f - surfaceNormal * 0.5f;
        scene.world.CreateBody(ramp);
        scene.AddWalker(kVec3Zero);
        scene.Walk(Vec3(2, 0, 0), 3.0f);
        if (c.climbs) {
            EXPECT_GT(scene.Feet(), 1.0f);
        } else {
            EXPECT_LT(scene.Feet(), 0.3f);
            EXPECT_LT(scene.world.Position(scene.walker).x, 2.0f);
        }
    }
}

TEST(PhysicsCharacterController, EveryKindOfObstacleStopsItAtItsSurface) {
    // Each obstacle's near side is at x = 3, so the walker (radius 0.4, skin 0.01) stops at x = 2.59.
    const std::vector<Vec3> vertices = {{-0.5f, -1, -2}, {0.5f, -1, -2}, {0.5f, 1, -2}, {-0.5f, 1, -2},
                                        {-0.5f, -1, 2},  {0.5f, -1, 2},  {0.5f, 1, 2},  {-0.5f, 1, 2}};
    // Twelve triangles, two to a face, over the corners of a box with half extents (0.5, 1, 2),
    // the size of the upright box below.
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                           3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    struct Case {
        const char* name;
        ShapeDesc shape;
        Quat rotation;
    };
    // Sizes and rotations are chosen so that each shape reaches 0.5 m towards the walker. The box
    // turned about the vertical, for one, has its half extent of 0.5 on z, and the 90 degree turn
    // brings that onto x.
    const std::vector<Case> cases = {
        {"upright box", ShapeDesc::Box(Vec3(0.5f, 1, 2)), kQuatIdentity},
        {"box turned about the vertical", ShapeDesc::Box(Vec3(2, 1, 0.5f)), AngleAxis(90.0f, Vec3(0, 1, 0))},
        {"box laid on its side", ShapeDesc::Box(Vec3(1, 0.5f, 2)), AngleAxis(90.0f, Vec3(0, 0, 1))},
        {"ball", ShapeDesc::Sphere(0.5f), kQuatIdentity},
        {"upright capsule", ShapeDesc::Capsule(0.5f, 2.0f), kQuatIdentity},
        {"lying capsule", ShapeDesc::Capsule(0.5f, 4.0f, Axis::Z), kQuatIdentity},
        {"triangle mesh", ShapeDesc::Mesh(MeshId{1}), kQuatIdentity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkerScene scene;
        // MeshId{1} in the table stands for this mesh, so it has to be the first one created in
        // the case's new world.
        ASSERT_TRUE(scene.world.CreateMesh(vertices, indices));
        AddFloor(scene.world);
        BodyDesc obstacle;
        obstacle.shape = c.shape;
        obstacle.position = Vec3(3.5f, 1.0f, 0);
        obstacle.rotation = c.rotation;
        scene.world.CreateBody(obstacle);
        scene.AddWalker(kVec3Zero);
        scene.Walk(Vec3(2, 0, 0), 2.0f);
        EXPECT_NEAR(scene.world.Position(scene.walker).x, 2.59f, 0.01f);
        // Round obstacles are met head on, so the walker must stop and not slip off to one side.
        EXPECT_NEAR(scene.world.Position(scene.walker).z, 0.0f, 0.01f);
        EXPECT_TRUE(scene.Flags() & kCollidedSides);
    }
}

TEST(PhysicsCharacterController, HeadingIntoACeilingStopsTheRise) {
    WalkerScene scene;
    AddFloor(scene.world);
    AddBox(scene.world, Vec3(0, 3.5f, 0), Vec3(5, 0.5f, 5));  // its underside at 3
    scene.AddWalker(kVec3Zero);
    // Moved directly and not through Walk, so no gravity is mixed in. The head starts at 2 m and
    // the ceiling is at 3, so 1 m of the 2 asked for is left.
    const CollisionFlags flags = scene.world.MoveCharacter(scene.walker, Vec3(0, 2, 0), kStep);
    EXPECT_TRUE(flags & kCollidedAbove);
    EXPECT_FALSE(scene.world.IsGrounded(scene.walker));
    EXPECT_NEAR(scene.Feet(), 1.0f, 0.02f);
}

TEST(PhysicsCharacterController, OtherCharactersAndBlockedLayersDecideWhatStopsIt) {
    WalkerScene scene;
    AddFloor(scene.world);
    CollisionMatrix matrix;
    // Layer 9 is the curtain's. The walker keeps the default layer, and this pair is switched off
    // before either of them is created.
    matrix.SetCollides(0, 9, false);
    scene.world.SetCollisionMatrix(matrix);
    AddBox(scene.world, Vec3(2, 1, 0), Vec3(0.2f, 1, 3), 9);  // a curtain the walker passes through
    CharacterDesc other;
    other.position = Vec3(5, 1, 0);
    other.radius = 0.4f;
    scene.world.CreateCharacter(other);
    scene.AddWalker(kVec3Zero);
    scene.Walk(Vec3(2, 0, 0), 3.0f);
    // 3 s would take it to x = 6. It passes the curtain at x = 2 and stops at the other character:
    // 5 less two radii of 0.4.
    EXPECT_NEAR(scene.world.Position(scene.walker).x, 4.2f, 0.02f);
}

TEST(PhysicsCharacterController, WalkingIntoATriggerIsOneEntryAndNoObstacle) {
    WalkerScene scene;
    AddFloor(scene.world);
    const BodyId gate =
        AddBox(scene.world, Vec3(3, 1, 0), Vec3(0.5f, 1, 3), kDefaultLayer, BodyType::Static, true);
    scene.AddWalker(kVec3Zero);
    int entries = 0;
    for (int i = 0; i < 150; ++i) {
        // A duration of one kStep makes Walk do a single move, so moves and world steps alternate
        // and the events are read after each step.
        scene.Walk(Vec3(2, 0, 0), kStep);
        scene.world.Step(kStep);
        for (const ContactEvent& e : scene.world.ContactEvents()) {
            if (e.kind == ContactKind::TriggerEnter && e.a == gate && e.b == scene.walker) ++entries;
        }
    }
    EXPECT_EQ(entries, 1);
    // 150 steps at 2 m/s cover the full 6 m, so the trigger took nothing off the walk.
    EXPECT_NEAR(scene.world.Position(scene.walker).x, 6.0f, 0.05f);
}

}  // namespace
}  // namespace ls

// Ray casts, line casts and sphere overlaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/math/near.h"
#include "tests/engine/physics/physics_helpers.h"

namespace ls {
namespace {

/// The bullet's hit cast: every layer but 2, 4, 26, 27 and 29.
constexpr LayerMask kBulletMask =
    ~(LayerMask::Of(2) | LayerMask::Of(4) | LayerMask::Of(26) | LayerMask::Of(27) | LayerMask::Of(29));

/// Thin walls across the +Z axis, one per layer, created out of distance order.
class PhysicsWallRow : public ::testing::Test {
  protected:
    // A wall is centred on z and 0.2 m thick, so a ray from the origin meets it 0.1 m before z.
    struct Wall {
        int layer;
        float z;
    };
    // The z values are shuffled so that neither creation order nor layer order matches distance
    // order. A result that comes out nearest first must therefore have been sorted by distance.
    static constexpr Wall kWalls[] = {{29, 40}, {0, 10},  {4, 25}, {26, 5}, {8, 35},
                                      {2, 15},  {27, 20}, {9, 30}, {31, 45}};

    void SetUp() override {
        for (const Wall& w : kWalls) AddBox(world, Vec3(0, 0, w.z), Vec3(3, 3, 0.1f), w.layer);
    }

    /// The layers hit, nearest first.
    std::vector<int> LayersHit(LayerMask mask, float maxDistance = kInfiniteDistance) {
        // The hits come back in no promised order, hence the sort. One test calls this repeatedly
        // with the same vector and expects exact lists, so RaycastAll has to replace the old
        // contents and not add to them.
        world.RaycastAll(Vec3(0, 0, 0), Vec3(0, 0, 1), hits, maxDistance, mask);
        SortByDistance(hits);
        std::vector<int> layers;
        for (const RayHit& h : hits) layers.push_back(world.Layer(h.body));
        return layers;
    }

    PhysicsWorld world;
    // Kept in the fixture so a test can look at the full hits as well as their layers.
    std::vector<RayHit> hits;
};

TEST_F(PhysicsWallRow, RaycastAllFindsEveryWallOnTheMaskNearestFirstAfterSorting) {
    struct Case {
        const char* name;
        LayerMask mask;
        float maxDistance;
        std::vector<int> expected;
    };
    // The 32 m case shows the cut by distance: the bullet mask leaves walls at 10, 30, 35 and 45,
    // and only the first two have near faces, at 9.9 and 29.9, within reach.
    const std::vector<Case> cases = {
        {"everything", LayerMask::Everything(), kInfiniteDistance, {26, 0, 2, 27, 4, 9, 8, 29, 31}},
        {"default mask leaves out Ignore Raycast",
         kDefaultRaycastLayers,
         kInfiniteDistance,
         {26, 0, 27, 4, 9, 8, 29, 31}},
        {"bullet mask leaves out 2, 4, 26, 27, 29", kBulletMask, kInfiniteDistance, {0, 9, 8, 31}},
        {"bullet mask within 32 m", kBulletMask, 32.0f, {0, 9}},
        {"one layer", LayerMask::Of(8), kInfiniteDistance, {8}},
        {"last layer", LayerMask::Of(31), kInfiniteDistance, {31}},
        {"no layers", LayerMask{}, kInfiniteDistance, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayersHit(c.mask, c.maxDistance), c.expected);
    }
}

TEST_F(PhysicsWallRow, HitsCarryPointNormalAndDistance) {
    // The direction is 3 long, yet the distance expected below is 9.9 and not a third of it, so
    // distances are in metres whatever the length of the direction.
    world.RaycastAll(Vec3(1, 2, 0), Vec3(0, 0, 3), hits, kInfiniteDistance, kBulletMask);
    SortByDistance(hits);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 9.9f, 1e-3f);
    EXPECT_TRUE(Near(hits[0].point, Vec3(1, 2, 9.9f), 1e-3f));
    EXPECT_TRUE(Near(hits[0].normal, Vec3(0, 0, -1), 1e-4f));

    // The single cast must agree with the first of the sorted hits, both in body and in distance.
    RayHit nearest;
    ASSERT_TRUE(world.Raycast(Vec3(1, 2, 0), Vec3(0, 0, 1), nearest, kInfiniteDistance, kBulletMask));
    EXPECT_EQ(nearest.body, hits[0].body);
    EXPECT_NEAR(nearest.distance, hits[0].distance, 1e-4f);
}

TEST_F(PhysicsWallRow, RaycastNearestHonoursDistanceMaskAndStartInside) {
    RayHit hit;
    // The nearest wall is centred at 5 with its face at 4.9, so a reach of 4.8 falls short and
    // 4.95 touches it.
    EXPECT_FALSE(world.Raycast(kVec3Zero, Vec3(0, 0, 1), hit, 4.8f, LayerMask::Everything()));
    ASSERT_TRUE(world.Raycast(kVec3Zero, Vec3(0, 0, 1), hit, 4.95f, LayerMask::Everything()));
    EXPECT_EQ(world.Layer(hit.body), 26);

    // The default mask passes the Ignore Raycast wall at 15 and stops at the layer-27 wall at 20.
    ASSERT_TRUE(world.Raycast(Vec3(0, 0, 12), Vec3(0, 0, 1), hit));
    EXPECT_EQ(world.Layer(hit.body), 27);

    // Starting inside the wall at 10 does not hit it; looking back from 12 does.
    ASSERT_TRUE(world.Raycast(Vec3(0, 0, 10), Vec3(0, 0, 1), hit, kInfiniteDistance, kBulletMask));
    EXPECT_EQ(world.Layer(hit.body), 9);
    ASSERT_TRUE(world.Raycast(Vec3(0, 0, 12), Vec3(0, 0, -1), hit, kInfiniteDistance, kBulletMask));
    EXPECT_EQ(world.Layer(hit.body), 0);
    EXPECT_TRUE(Near(hit.normal, Vec3(0, 0, 1), 1e-4f));

    // A zero direction gives no hit instead of an error. The upward ray misses because the nearest
    // wall starts 4.9 m along Z.
    EXPECT_FALSE(world.Raycast(kVec3Zero, kVec3Zero, hit));
    EXPECT_FALSE(world.Raycast(kVec3Zero, Vec3(0, 1, 0), hit));
}

TEST_F(PhysicsWallRow, LinecastStopsAtTheHitNearestItsStart) {
    RayHit hit;
    // The line runs backwards, from 33 to 2, and crosses the walls at 30 and 10. The one at 30
    // wins because distance counts from the start: its far face is at 30.1, which is 2.9 away.
    ASSERT_TRUE(world.Linecast(Vec3(0, 0, 33), Vec3(0, 0, 2), hit, kBulletMask));
    EXPECT_EQ(world.Layer(hit.body), 9);
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    // Between 11 and 29 stand only the walls at 15, 20 and 25, on layers 2, 27 and 4, and the
    // bullet mask leaves all three out.
    EXPECT_FALSE(world.Linecast(Vec3(0, 0, 11), Vec3(0, 0, 29), hit, kBulletMask));
    // A line of no length hits nothing.
    EXPECT_FALSE(world.Linecast(Vec3(0, 0, 1), Vec3(0, 0, 1), hit));
}

TEST(PhysicsRaycast, FarHitsKeepTheirPrecision) {
    PhysicsWorld world;
    AddBox(world, Vec3(0, 0, 1500), Vec3(1));
    AddBox(world, Vec3(-3, 0, 0), Vec3(1));
    RayHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
    // The near face is at 1500 - 1 = 1499, and the tolerance of 1 cm allows an error of only about
    // 7 parts in a million.
    EXPECT_NEAR(hit.distance, 1499.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 1499.0f, 1e-2f);
}

TEST(PhysicsRaycast, EachShapeIsHitAtItsSurface) {
    PhysicsWorld world;
    const std::vector<Vec3> cubeVertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Twelve triangles, two for each face of a cube that reaches 1 m from its centre.
    const std::vector<uint32_t> cubeIndices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                               3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    const MeshId cube = world.CreateMesh(cubeVertices, cubeIndices);
    // Stops the test here, since the three mesh cases below can't work without this mesh.
    ASSERT_TRUE(cube);

    struct Case {
        const char* name;
        ShapeDesc shape;
        Quat rotation;
        float expectedDistance;  // from a ray along +X starting 10 m before the body's origin
    };
    // The centre offset moves the box within its body: its near face lies at -2 - 0.5 = -2.5, so a
    // ray starting at -10 travels 7.5.
    ShapeDesc offsetBox = ShapeDesc::Box(Vec3(0.5f));
    offsetBox.center = Vec3(-2, 0, 0);
    ShapeDesc scaledMesh = ShapeDesc::Mesh(cube);
    scaledMesh.meshScale = Vec3(3, 1, 1);
    // Each distance is 10 less the shape's reach towards -X. A capsule's height includes its round
    // ends, so 3 m end on reaches 1.5 and gives 8.5. A height of 0.4 is less than the 1 m
    // diameter, which leaves a sphere of radius 0.5 and gives 9.5.
    const std::vector<Case> cases = {
        {"box", ShapeDesc::Box(Vec3(0.5f, 2, 2)), kQuatIdentity, 9.5f},
        {"turned box", ShapeDesc::Box(Vec3(2, 2, 0.5f)), AngleAxis(90.0f, Vec3(0, 1, 0)), 9.5f},
        {"sphere", ShapeDesc::Sphere(1.5f), kQuatIdentity, 8.5f},
        {"upright capsule (side on)", ShapeDesc::Capsule(0.5f, 3.0f), kQuatIdentity, 9.5f},
        {"capsule along X (end on)", ShapeDesc::Capsule(0.5f, 3.0f, Axis::X), kQuatIdentity, 8.5f},
        {"short capsule is a sphere", ShapeDesc::Capsule(0.5f, 0.4f, Axis::X), kQuatIdentity, 9.5f},
        {"box off centre", offsetBox, kQuatIdentity, 7.5f},
        {"triangle mesh", ShapeDesc::Mesh(cube), kQuatIdentity, 9.0f},
        {"convex mesh", ShapeDesc::Mesh(cube, true), kQuatIdentity, 9.0f},
        {"scaled mesh", scaledMesh, kQuatIdentity, 7.0f},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, because the mesh belongs to it, and earlier bodies stay in
        // place. Raising each one by 10 m keeps its ray clear of the others, none of which reaches
        // more than 2 m up or down.
        y += 10.0f;
        BodyDesc desc;
        desc.shape = c.shape;
        desc.position = Vec3(0, y, 0);
        desc.rotation = c.rotation;
        const BodyId body = world.CreateBody(desc);
        RayHit hit;
        ASSERT_TRUE(world.Raycast(Vec3(-10, y, 0), Vec3(1, 0, 0), hit));
        EXPECT_EQ(hit.body, body);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 0.01f);
        EXPECT_TRUE(Near(hit.normal, Vec3(-1, 0, 0), 1e-2f));
    }
}

TEST(PhysicsRaycast, AMeshCountsOnceAndIsHitFromEitherSide) {
    // Two parallel squares one above the other, both in one mesh.
    PhysicsWorld world;
    const std::vector<Vec3> vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5},
                                        {-5, 1, -5}, {5, 1, -5}, {5, 1, 5}, {-5, 1, 5}};
    // Both squares are wound to face up and are split along the diagonal x = z. The rays at (0, 0)
    // and (1, 1) strike that shared edge, so an edge must neither let a ray through nor count
    // twice.
    const std::vector<uint32_t> indices = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    BodyDesc desc;
    desc.shape = ShapeDesc::Mesh(world.CreateMesh(vertices, indices));
    const BodyId floors = world.CreateBody(desc);

    std::vector<RayHit> hits;
    // The ray passes through both squares, but the body gives one hit, at the nearer square: from
    // 5 down to 1 is 4 m.
    ASSERT_EQ(world.RaycastAll(Vec3(0, 5, 0), Vec3(0, -1, 0), hits), 1);
    EXPECT_EQ(hits[0].body, floors);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
    EXPECT_TRUE(Near(hits[0].normal, Vec3(0, 1, 0), 1e-4f));

    RayHit below;
    ASSERT_TRUE(world.Raycast(Vec3(1, -3, 1), Vec3(0, 1, 0), below));
    EXPECT_NEAR(below.distance, 3.0f, 1e-3f);
    // The normal turns towards the ray's start, although the triangle itself faces up.
    EXPECT_TRUE(Near(below.normal, Vec3(0, -1, 0), 1e-4f));
}

TEST(PhysicsRaycast, BadMeshDataIsRefusedAndGivesNoShape) {
    PhysicsWorld world;
    const std::vector<Vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Refused in turn: a count of indices that isn't a multiple of three, an index past the last
    // of three vertices, and an empty mesh.
    EXPECT_FALSE(world.CreateMesh(vertices, std::vector<uint32_t>{0, 1}));
    EXPECT_FALSE(world.CreateMesh(vertices, std::vector<uint32_t>{0, 1, 3}));
    EXPECT_FALSE(world.CreateMesh({}, std::vector<uint32_t>{}));
    BodyDesc desc;
    // No mesh was ever made in this world, so this id refers to nothing. The body is still created
    // and valid, but rays find nothing to hit.
    desc.shape = ShapeDesc::Mesh(MeshId{7});
    const BodyId body = world.CreateBody(desc);
    EXPECT_TRUE(world.IsValid(body));
    RayHit hit;
    EXPECT_FALSE(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
}

TEST(PhysicsRaycast, TriggersAreSeenUnlessAskedNotTo) {
    PhysicsWorld world;
    const BodyId volume = AddBox(world, Vec3(0, 0, 5), Vec3(1), kDefaultLayer, BodyType::Static, true);
    const BodyId wall = AddBox(world, Vec3(0, 0, 10), Vec3(1));
    RayHit hit;
    // With the default arguments the trigger counts, and its near face at 4 comes before the
    // wall's at 9.
    ASSERT_TRUE(world.Raycast(kVec3Zero, Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.body, volume);
    ASSERT_TRUE(world.Raycast(kVec3Zero, Vec3(0, 0, 1), hit, kInfiniteDistance, kDefaultRaycastLayers,
                              TriggerQuery::Ignore));
    EXPECT_EQ(hit.body, wall);
}

TEST(PhysicsRaycast, AMovedColliderIsFoundWhereItWasMovedAtOnce) {
    PhysicsWorld world;
    const BodyId target = AddBox(world, Vec3(0, 0, 10), Vec3(0.5f));
    world.SetTransform(target, Vec3(0, 0, 20), kQuatIdentity);
    RayHit hit;
    // There is no Step between the move and the cast, so queries must see the new place straight
    // away. The near face is now at 20 - 0.5 = 19.5.
    ASSERT_TRUE(world.Raycast(kVec3Zero, Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // The box was created static; moving it has made it kinematic.
    EXPECT_EQ(world.Type(target), BodyType::Kinematic);
}

TEST(PhysicsOverlapSphere, FindsWhatTouchesOrLiesInsideOnTheMask) {
    PhysicsWorld world;
    const BodyId inside = AddBall(world, Vec3(1, 0, 0), 0.2f, BodyType::Static);
    const BodyId touching = AddBox(world, Vec3(0, 0, 3.4f), Vec3(0.5f));  // near face at 2.9
    // This box holds the whole sphere, so its surface is never touched; it counts because a volume
    // around the sphere overlaps it too.
    const BodyId around = AddBox(world, kVec3Zero, Vec3(10), kDefaultLayer, BodyType::Static, true);
    // Its near face is at 3.1, just past the radius of 3, so it is missing from both results, even
    // the one that takes every layer.
    AddBox(world, Vec3(0, 0, 3.6f), Vec3(0.5f), 8);  // just out of reach
    const BodyId hidden = AddBox(world, Vec3(-1, 0, 0), Vec3(0.5f), kIgnoreRaycastLayer);

    std::vector<BodyId> found;
    world.OverlapSphere(kVec3Zero, 3.0f, found);
    std::vector<BodyId> expected = {inside, touching, around};
    // The order of the results isn't relied on. Sorting by index fits the expected lists, which
    // are written in creation order, as slots in a fresh world go up with each body.
    auto byIndex = [](BodyId a, BodyId b) { return a.index < b.index; };
    std::sort(found.begin(), found.end(), byIndex);
    EXPECT_EQ(found, expected);

    // Widening the mask brings in the Ignore Raycast box, and ignoring triggers drops the
    // surrounding volume.
    world.OverlapSphere(kVec3Zero, 3.0f, found, LayerMask::Everything(), TriggerQuery::Ignore);
    std::sort(found.begin(), found.end(), byIndex);
    expected = {inside, touching, hidden};
    EXPECT_EQ(found, expected);

    // The big trigger ends at y = 10, far below this sphere. A negative radius also finds nothing.
    EXPECT_EQ(world.OverlapSphere(Vec3(0, 50, 0), 1.0f, found), 0);
    EXPECT_EQ(world.OverlapSphere(kVec3Zero, -1.0f, found), 0);
}

}  // namespace
}  // namespace ls

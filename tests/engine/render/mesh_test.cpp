/*
 * Checks the geometry of the built-in primitive meshes: extents, unit normals, texture coordinates
 * and triangle winding. One table of expected bounds drives the test shared by all the shapes, and
 * further tests pin down what is particular to the sphere, the capsule and the quad. An empty mesh
 * is covered as the edge case of the bounds.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace ls {
namespace {

// The corners are in the mesh's own space, before an object transform.
struct ShapeCase {
    PrimitiveShape shape;
    Vec3 min;
    Vec3 max;
};

// Capsule and cylinder are 2 tall and 1 wide. Plane and quad have no thickness, so min equals max
// on y for the plane and on z for the quad.
constexpr ShapeCase kShapes[] = {
    {PrimitiveShape::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveShape::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveShape::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {PrimitiveShape::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(RenderMesh, PrimitivesHaveTheirSizesAndFaceOutwards) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(std::string(EnumToName(c.shape)));
        const MeshData mesh = MakePrimitive(c.shape);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        const Bounds bounds = mesh.ComputeBounds();
        ExpectNear(bounds.min, c.min, "min");
        ExpectNear(bounds.max, c.max, "max");

        for (const Vertex& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        // Clockwise seen from outside: the winding's normal agrees with the vertex normals.
        size_t checked = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
            const Vertex& a = mesh.vertices[mesh.indices[t]];
            const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
            const Vertex& cc = mesh.vertices[mesh.indices[t + 2]];
            // For a quad facing -Z with corners (-0.5, -0.5), (-0.5, 0.5), (0.5, 0.5), the edges
            // (0, 1, 0) and (1, 1, 0) give (0, 0, -1), which points the way the face does.
            const Vec3 winding = glm::cross(b.position - a.position, cc.position - a.position);
            if (glm::length(winding) < 1e-7f) continue;  // the poles' collapsed corners
            EXPECT_GT(glm::dot(winding, a.normal + b.normal + cc.normal), 0.0f) << "triangle " << t / 3;
            ++checked;
        }
        // Fails if each triangle was skipped as collapsed, which would otherwise let the winding
        // check pass without testing anything.
        EXPECT_GT(checked, 0u);
    }
}

TEST(RenderMesh, SphereAndCapsuleNormalsPointAwayFromTheAxis) {
    const MeshData sphere = MakePrimitive(PrimitiveShape::Sphere);
    // The radius is 0.5, so doubling a surface position gives the unit vector away from the
    // centre.
    for (const Vertex& v : sphere.vertices) ExpectNear(v.normal, v.position * 2.0f, "sphere normal");
    const MeshData capsule = MakePrimitive(PrimitiveShape::Capsule);
    for (const Vertex& v : capsule.vertices) {
        // Every point lies half a metre from the capsule's core segment, along its normal.
        const float coreY = std::clamp(v.position.y, -0.5f, 0.5f);
        // The top point (0, 1, 0) has normal (0, 1, 0) and steps back to (0, 0.5, 0), the
        // segment's upper end. A point on the straight side keeps its own height.
        ExpectNear(v.position - v.normal * 0.5f, Vec3(0, coreY, 0), "capsule core");
    }
}

TEST(RenderMesh, QuadFacesACameraLookingAlongPlusZ) {
    const MeshData quad = MakePrimitive(PrimitiveShape::Quad);
    EXPECT_EQ(quad.triangleCount(), 2u);
    for (const Vertex& v : quad.vertices) ExpectNear(v.normal, -kVec3Forward, "quad normal");
    // The image's top row (v = 0) is at the top, its left column on the camera's left.
    for (const Vertex& v : quad.vertices) {
        // x runs from -0.5 to 0.5 as u goes from 0 to 1, while v runs downwards: y = 0.5 gives 0
        // and y = -0.5 gives 1.
        EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 0.5f - v.position.y, 1e-5f);
    }
}

TEST(RenderMesh, EmptyMeshHasZeroBounds) {
    // With no vertices to measure, both corners must come out at the origin.
    const Bounds b = MeshData{}.ComputeBounds();
    ExpectNear(b.min, kVec3Zero, "min");
    ExpectNear(b.max, kVec3Zero, "max");
}

}  // namespace
}  // namespace ls

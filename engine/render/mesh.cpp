#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace ls {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Adds a grid of (rows + 1) x (cols + 1) vertices made by vertexAt(row, col) and its quads. Columns
/// must run to the right and rows downwards as seen from outside, which makes every quad clockwise.
template <class VertexAt>
void AddGrid(MeshData& mesh, int rows, int cols, VertexAt vertexAt) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) mesh.vertices.push_back(vertexAt(r, c));
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const uint32_t topLeft = first + r * stride + c;
            const uint32_t topRight = topLeft + 1;
            const uint32_t bottomLeft = topLeft + stride;
            const uint32_t bottomRight = bottomLeft + 1;
            mesh.indices.insert(mesh.indices.end(),
                                {bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
        }
    }
}

/// A flat square face of side `size` at `center`, seen from outside along -normal with `up` on top.
void AddFace(MeshData& mesh, Vec3 center, Vec3 normal, Vec3 up, Vec2 size, int divisions) {
    // Looking along -normal in left-handed axes, the viewer's right is Cross(normal, up).
    const Vec3 right = glm::cross(normal, up);
    AddGrid(mesh, divisions, divisions, [&](int r, int c) {
        const float u = static_cast<float>(c) / divisions;
        const float v = static_cast<float>(r) / divisions;
        return Vertex{center + right * ((u - 0.5f) * size.x) + up * ((0.5f - v) * size.y), normal,
                      Vec2(u, v)};
    });
}

/// A point of the unit-diameter ring at turn `phi` (radians): +Z at 0, turning towards -X, which is the
/// viewer's right for someone outside the ring looking at it.
Vec3 RingDirection(float phi) { return Vec3(-std::sin(phi), 0.0f, std::cos(phi)); }

constexpr int kSegments = 24;
constexpr int kRings = 16;

MeshData MakeCube() {
    MeshData mesh;
    const Vec2 size(1.0f, 1.0f);
    AddFace(mesh, Vec3(0.5f, 0, 0), Vec3(1, 0, 0), kVec3Up, size, 1);
    AddFace(mesh, Vec3(-0.5f, 0, 0), Vec3(-1, 0, 0), kVec3Up, size, 1);
    AddFace(mesh, Vec3(0, 0.5f, 0), kVec3Up, kVec3Forward, size, 1);
    AddFace(mesh, Vec3(0, -0.5f, 0), Vec3(0, -1, 0), -kVec3Forward, size, 1);
    AddFace(mesh, Vec3(0, 0, 0.5f), kVec3Forward, kVec3Up, size, 1);
    AddFace(mesh, Vec3(0, 0, -0.5f), -kVec3Forward, kVec3Up, size, 1);
    return mesh;
}

/// A sphere of diameter 1 whose upper half is raised by `stretch` and lower half lowered by it (0 for a
/// sphere, 0.5 for the capsule), so that the two halves join with a straight band.
MeshData MakeRoundedColumn(float stretch) {
    MeshData mesh;
    const float halfHeight = 0.5f + stretch;
    // Rows 0..kRings/2 are the upper hemisphere; the lower one repeats the equator row one band lower.
    const int rows = stretch > 0 ? kRings + 1 : kRings;
    AddGrid(mesh, rows, kSegments, [&](int r, int c) {
        const bool upper = stretch > 0 ? r <= kRings / 2 : r * 2 <= kRings;
        const int ring = (stretch > 0 && !upper) ? r - 1 : r;
        const float theta = kPi * ring / kRings;
        const float phi = 2.0f * kPi * c / kSegments;
        const Vec3 normal = RingDirection(phi) * std::sin(theta) + kVec3Up * std::cos(theta);
        const Vec3 position = normal * 0.5f + kVec3Up * (upper ? stretch : -stretch);
        return Vertex{
            position, normal,
            Vec2(static_cast<float>(c) / kSegments, (halfHeight - position.y) / (2.0f * halfHeight))};
    });
    return mesh;
}

/// A disc of diameter 1 at height y facing `up ? +Y : -Y`.
void AddCap(MeshData& mesh, float y, bool up) {
    const Vec3 normal = up ? kVec3Up : -kVec3Up;
    const auto center = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(Vertex{Vec3(0, y, 0), normal, Vec2(0.5f, 0.5f)});
    for (int c = 0; c <= kSegments; ++c) {
        const Vec3 d = RingDirection(2.0f * kPi * c / kSegments);
        mesh.vertices.push_back(
            Vertex{d * 0.5f + Vec3(0, y, 0), normal, Vec2(0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f)});
    }
    for (uint32_t c = 0; c < kSegments; ++c) {
        // RingDirection turns anticlockwise seen from above, so the top cap takes its corners backwards.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {center, center + c + 2, center + c + 1});
        else
            mesh.indices.insert(mesh.indices.end(), {center, center + c + 1, center + c + 2});
    }
}

MeshData MakeCylinder() {
    MeshData mesh;
    AddGrid(mesh, 1, kSegments, [&](int r, int c) {
        const float u = static_cast<float>(c) / kSegments;
        const Vec3 normal = RingDirection(2.0f * kPi * u);
        return Vertex{normal * 0.5f + Vec3(0, r == 0 ? 1.0f : -1.0f, 0), normal,
                      Vec2(u, static_cast<float>(r))};
    });
    AddCap(mesh, 1.0f, true);
    AddCap(mesh, -1.0f, false);
    return mesh;
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return Bounds{};
    Bounds b{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

MeshData MakePrimitive(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Cube:
            return MakeCube();
        case PrimitiveShape::Sphere:
            return MakeRoundedColumn(0.0f);
        case PrimitiveShape::Capsule:
            return MakeRoundedColumn(0.5f);
        case PrimitiveShape::Cylinder:
            return MakeCylinder();
        case PrimitiveShape::Plane: {
            MeshData mesh;
            AddFace(mesh, kVec3Zero, kVec3Up, kVec3Forward, Vec2(10.0f, 10.0f), 10);
            return mesh;
        }
        case PrimitiveShape::Quad: {
            MeshData mesh;
            AddFace(mesh, kVec3Zero, -kVec3Forward, kVec3Up, Vec2(1.0f, 1.0f), 1);
            return mesh;
        }
    }
    return MeshData{};
}

std::shared_ptr<const MeshData> PrimitiveMesh(PrimitiveShape shape) {
    // Immutable and the same for every application, so one copy serves the whole run.
    static const std::array<std::shared_ptr<const MeshData>, 6> meshes = [] {
        std::array<std::shared_ptr<const MeshData>, 6> all;
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = std::make_shared<const MeshData>(MakePrimitive(static_cast<PrimitiveShape>(i)));
        return all;
    }();
    const auto index = static_cast<size_t>(shape);
    return index < meshes.size() ? meshes[index] : meshes[0];
}

}  // namespace ls

#pragma once
// Meshes on the CPU: the vertex layout every lit mesh uses, bounds, and the procedural shapes that
// props and characters are built from. Winding: a triangle is a front face when its corners run
// clockwise as seen from outside (with our left-handed axes, Cross(b - a, c - a) points outwards).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/types.h"

namespace ls {

/// One corner of a mesh: position and normal in the mesh's own space, texture coordinate.
struct Vertex {
    /// In the mesh's own space, metres.
    Vec3 position = kVec3Zero;
    /// Unit length, pointing out of the surface.
    Vec3 normal = kVec3Up;
    /// (0, 0) is the first row of the texture image, (1, 1) the far corner.
    Vec2 uv = Vec2(0.0f, 0.0f);
};

/// An axis-aligned box.
struct Bounds {
    /// The corner with the smallest coordinates.
    Vec3 min = kVec3Zero;
    /// The corner with the largest coordinates.
    Vec3 max = kVec3Zero;

    /// The middle of the box.
    Vec3 center() const { return (min + max) * 0.5f; }
    /// Half the size on each axis.
    Vec3 extents() const { return (max - min) * 0.5f; }
};

/// Triangles on the CPU. Three indices a triangle.
struct MeshData {
    /// The corners, shared between triangles.
    std::vector<Vertex> vertices;
    /// Indices into vertices, three a triangle, clockwise seen from outside.
    std::vector<uint32_t> indices;

    /// The box around every vertex; a zero box at the origin for an empty mesh.
    Bounds ComputeBounds() const;
    /// Number of triangles.
    size_t triangleCount() const { return indices.size() / 3; }
};

/// The built-in shapes. Sizes are fixed; scale the object to change them.
enum class PrimitiveShape {
    /// 1 x 1 x 1, centred.
    Cube,
    /// Diameter 1, centred.
    Sphere,
    /// Diameter 1, 2 tall along Y (hemispheres included), centred.
    Capsule,
    /// Diameter 1, 2 tall along Y, centred, with caps.
    Cylinder,
    /// 10 x 10 in X and Z, facing +Y, 10 x 10 quads.
    Plane,
    /// 1 x 1 in X and Y, facing -Z (towards a camera with no rotation that looks at it).
    Quad,
};

/// The shapes' names as content files write them: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
inline std::span<const EnumName<PrimitiveShape>> EnumNames(PrimitiveShape) {
    static constexpr EnumName<PrimitiveShape> names[] = {
        {"Cube", PrimitiveShape::Cube},       {"Sphere", PrimitiveShape::Sphere},
        {"Capsule", PrimitiveShape::Capsule}, {"Cylinder", PrimitiveShape::Cylinder},
        {"Plane", PrimitiveShape::Plane},     {"Quad", PrimitiveShape::Quad}};
    return names;
}

/// Builds one of the built-in shapes.
MeshData MakePrimitive(PrimitiveShape shape);
/// The built-in shape, built once and shared by every renderer that shows it.
std::shared_ptr<const MeshData> PrimitiveMesh(PrimitiveShape shape);

}  // namespace ls

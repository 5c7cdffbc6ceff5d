/*
 * Reads collision mesh files and turns collider settings into shape descriptions for the physics
 * world. Loading checks the whole JSON tree as it builds the mesh and throws a ContentError at the
 * first fault, so a caller gets a complete mesh or none. Setters store their value first and then
 * ask the PhysicsSystem to reshape the collider, because Shape reads the stored fields. Each Shape
 * applies the object's world scale itself: sizes use its magnitude, while the centre keeps its
 * sign.
 */
#include "engine/physics/colliders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/application.h"
#include "engine/core/content_error.h"
#include "engine/physics/physics_system.h"

namespace ls {

namespace {

PhysicsSystem& System() { return Application::Current().GetSubsystem<PhysicsSystem>(); }

// Compares magnitudes, so a mirrored axis counts by its size: -3 and 2 give 3.
float Largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

[[noreturn]] void FailMesh(std::string_view file, const std::string& field, const std::string& problem) {
    throw ContentError(fmt::format("{}: {}: {}", file, field, problem));
}

}  // namespace

// Vertices are read before triangles because the range check on each index needs the final vertex
// count.
std::shared_ptr<const CollisionMesh> LoadCollisionMesh(std::string_view path, AssetLoading& loading) {
    const std::string file = std::string(path) + ".json";
    const nlohmann::json root = loading.ReadJson(file);
    if (!root.is_object()) FailMesh(file, "(file)", "expected an object with vertices and triangles");
    // Runs before the required fields are looked up, so a misspelt "vertices" is reported under
    // the name actually written, not as a missing list.
    for (const auto& [key, value] : root.items()) {
        if (key != "vertices" && key != "triangles") FailMesh(file, key, "unknown field");
    }
    auto mesh = std::make_shared<CollisionMesh>();
    // A missing field becomes a null value, which fails the array test below, so absent and
    // mistyped lists share one error. The contains test must stay: operator[] on a const object
    // needs the key to exist.
    const nlohmann::json& vertices = root.contains("vertices") ? root["vertices"] : nlohmann::json();
    if (!vertices.is_array() || vertices.empty())
        FailMesh(file, "vertices", "expected a list of [x, y, z] points");
    for (size_t i = 0; i < vertices.size(); ++i) {
        const nlohmann::json& v = vertices[i];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            FailMesh(file, fmt::format("vertices[{}]", i), "expected three numbers");
        }
        // A JSON number can still be too large for a float, such as 1e40; the error is rethrown to
        // name the file and the vertex.
        try {
            mesh->vertices.push_back(detail::LoadVec(v, 3));
        } catch (const ContentError&) {
            FailMesh(file, fmt::format("vertices[{}]", i), "expected three numbers that fit a float");
        }
    }
    const nlohmann::json& triangles = root.contains("triangles") ? root["triangles"] : nlohmann::json();
    // The list is flat, so 6 entries make two triangles and 7 are refused.
    if (!triangles.is_array() || triangles.empty() || triangles.size() % 3 != 0) {
        FailMesh(file, "triangles", "expected three vertex indices per triangle");
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        const nlohmann::json& index = triangles[i];
        // The type test comes first and rejects -1 and 1.5. The comparison is made in 64 bits,
        // before narrowing, so 4294967296 cannot wrap to index 0. With 8 vertices the highest
        // index accepted is 7.
        if (!index.is_number_unsigned() || index.get<uint64_t>() >= mesh->vertices.size()) {
            FailMesh(file, fmt::format("triangles[{}]", i),
                     fmt::format("expected a vertex index below {}", mesh->vertices.size()));
        }
        mesh->triangles.push_back(index.get<uint32_t>());
    }
    return mesh;
}

GameObject& Collision::gameObject() const { return collider->gameObject(); }

Transform& Collision::transform() const { return collider->transform(); }

// --- Collider ---------------------------------------------------------------------------------------

void Collider::DescribeCollider(Schema& s) { s.Field("isTrigger", isTrigger_).Field("center", center_); }

void Collider::OnEnable() { System().AddCollider(*this); }

void Collider::OnDisable() {
    // Unlike System(), this lookup may find nothing; with no physics system left there is nothing
    // to leave.
    if (PhysicsSystem* physics = Application::Current().FindSubsystem<PhysicsSystem>())
        physics->RemoveCollider(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    // Setting the same value again skips the reshape.
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    // A trigger leaves its rigid body's shape for a body of its own; a solid one joins it.
    System().ReshapeCollider(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

Aabb Collider::bounds() const { return body_ ? System().world().Bounds(body_) : Aabb{}; }

void Collider::ShapeChanged() { System().ReshapeCollider(*this); }

// --- The kinds --------------------------------------------------------------------------------------

void BoxCollider::Describe(Schema& s) {
    DescribeCollider(s);
    s.Field("size", size_);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape(Vec3 scale) const {
    // Halved because the box is described by half extents: size (2, 1, 4) at scale (1, -3, 1)
    // gives (1, 1.5, 2).
    ShapeDesc shape = ShapeDesc::Box(glm::abs(size_ * scale) * 0.5f);
    // The signed scale moves an off-centre shape to the other side when the object is mirrored.
    shape.center = center() * scale;
    return shape;
}

void SphereCollider::Describe(Schema& s) {
    DescribeCollider(s);
    s.Field("radius", radius_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape(Vec3 scale) const {
    // A ball cannot stretch, so the largest of the three magnitudes wins: radius 0.5 at scale (1,
    // -3, 2) becomes 1.5.
    ShapeDesc shape = ShapeDesc::Sphere(radius_ * std::max(Largest(scale.x, scale.y), std::abs(scale.z)));
    shape.center = center() * scale;
    return shape;
}

void CapsuleCollider::Describe(Schema& s) {
    DescribeCollider(s);
    s.Field("radius", radius_).Field("height", height_).Field("direction", direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape(Vec3 scale) const {
    // The direction's value doubles as the index into the scale and as the Axis, so the numbering
    // of both enums must agree.
    const int axis = static_cast<int>(direction_);
    // Wraps round to the other two axes: for Y (1) these are Z (2) and X (0). At scale (2, 3, -4),
    // radius 0.5 and height 2 become 2 and 6.
    const float across = Largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ShapeDesc shape =
        ShapeDesc::Capsule(radius_ * across, height_ * std::abs(scale[axis]), static_cast<Axis>(axis));
    shape.center = center() * scale;
    return shape;
}

void MeshCollider::Describe(Schema& s) {
    DescribeCollider(s);
    s.Field("mesh", mesh_).Field("convex", convex_);
}

void MeshCollider::SetMesh(AssetRef<CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

ShapeDesc MeshCollider::Shape(Vec3 scale) const {
    ShapeDesc shape;
    // Without a mesh the description keeps its defaults, and only the centre is filled in.
    if (mesh_) {
        shape = ShapeDesc::Mesh(System().MeshFor(mesh_.shared()), convex_);
        // The scale travels beside the mesh, sign included, so the shared vertices stay unscaled.
        shape.meshScale = scale;
    }
    shape.center = center() * scale;
    return shape;
}

}  // namespace ls

#pragma once
// Colliders: the shapes that give an object a presence in the physics world. A collider follows its
// object's world position, rotation and scale from one physics step to the next, sits on its object's
// layer, and is in the world only while it is enabled and its object is active in the hierarchy.
//
// A collider alone is still (or moved by its object, as on an animated or path-driven character); with
// a Rigidbody on the same object it is that body's shape and the simulation moves it. A trigger
// collider blocks nothing and reports what enters it.
//
// After each physics step every component of both objects that declares them gets
// OnTriggerEnter(Collider& other) once per entry into a trigger, and OnCollisionEnter(const Collision&)
// once per new touch between solid colliders of which at least one moves by the simulation.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/asset_loader.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/physics/physics_world.h"

namespace ls {

class PhysicsSystem;
class Rigidbody;

/// Triangles for mesh colliders, in the mesh's own metres: three vertex indices per triangle. Loaded
/// from a content file `{ "vertices": [[x, y, z], ...], "triangles": [a, b, c, ...] }` (the asset
/// "@meshes/crate" reads content/meshes/crate.json) or made in code.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
};

/// Reads a collision mesh file. Throws ContentError naming the file and the field.
std::shared_ptr<const CollisionMesh> LoadCollisionMesh(std::string_view path, AssetLoading& loading);

/// What an OnCollisionEnter hook is told. Valid during the call only: do not keep it.
struct Collision {
    /// The other object's collider.
    Collider* collider = nullptr;
    /// The other object's rigid body, or nullptr for a collider without one.
    Rigidbody* rigidbody = nullptr;
    /// A world point where the two touch, metres.
    Vec3 point = kVec3Zero;
    /// Unit normal at the touch, pointing from the other object towards this one.
    Vec3 normal = kVec3Zero;
    /// Velocity of the other object relative to this one as they met, m/s.
    Vec3 relativeVelocity = kVec3Zero;

    /// The other object.
    GameObject& gameObject() const;
    Transform& transform() const;
};

/// The base of every collider. Not usable by itself: add a BoxCollider, SphereCollider,
/// CapsuleCollider, MeshCollider or CharacterController.
class Collider : public Component {
  public:
    /// Joins the physics world.
    void OnEnable();
    /// Leaves the physics world.
    void OnDisable();

    /// A trigger reports what enters it and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    /// Centre of the shape in the object's own axes and units (scaled with the object).
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);

    /// The rigid body this collider is (part of) the shape of, or nullptr: the nearest Rigidbody up the
    /// hierarchy, its own object's or an ancestor's (triggers and character capsules keep bodies of
    /// their own).
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    /// The world box around the collider's body as it is in the physics world now (the whole rigid
    /// body's for a part of one); a zero box while the collider is not in the world.
    Aabb bounds() const;
    /// The collider's body while it is in the world (shared by every part of a rigid body), else a
    /// null id.
    BodyId body() const { return body_; }

  protected:
    /// Fields "isTrigger" and "center", for the Describe of each kind.
    void DescribeCollider(Schema& s);
    /// The shape for an object of world scale `scale`, in world units.
    virtual ShapeDesc Shape(Vec3 scale) const = 0;
    /// Rebuilds the body's shape after a size changed.
    void ShapeChanged();

  private:
    friend class PhysicsSystem;
    friend class CharacterController;

    bool isTrigger_ = false;
    Vec3 center_ = kVec3Zero;

    BodyId body_;
    Rigidbody* rigidbody_ = nullptr;
    bool inWorld_ = false;
    // Which part of the rigid body's shape it is.
    int part_ = 0;
    // The object's pose and layer as the body last took them, and its place on the rigid body.
    Mat4 syncedMatrix_{0.0f};
    Mat4 syncedRelative_{1.0f};
    Vec3 syncedScale_ = kVec3One;
    size_t registryIndex_ = 0;
};

/// A box: `size` in the object's units, centred on `center`.
class BoxCollider : public Collider {
  public:
    /// Fields "isTrigger", "center", "size".
    void Describe(Schema& s);
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

  protected:
    ShapeDesc Shape(Vec3 scale) const override;

  private:
    Vec3 size_ = kVec3One;
};

/// A ball of `radius` (scaled by the object's largest scale) around `center`.
class SphereCollider : public Collider {
  public:
    /// Fields "isTrigger", "center", "radius".
    void Describe(Schema& s);
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    ShapeDesc Shape(Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
};

/// The axis a capsule's length runs along, in the object's own axes.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

inline std::span<const EnumName<CapsuleDirection>> EnumNames(CapsuleDirection) {
    static constexpr EnumName<CapsuleDirection> names[] = {
        {"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}};
    return names;
}

/// A capsule: `height` from end to end (caps included) along `direction`, `radius` round it. The
/// height scales with the object's scale along the direction, the radius with the larger of the other
/// two. A height below twice the radius makes a ball.
class CapsuleCollider : public Collider {
  public:
    /// Fields "isTrigger", "center", "radius", "height", "direction".
    void Describe(Schema& s);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

  protected:
    ShapeDesc Shape(Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

/// The triangles of a collision mesh (scaled with the object). With `convex` the mesh's convex hull is
/// used instead, which is also what a rigid body on the object always uses. Without a mesh it has no
/// shape.
class MeshCollider : public Collider {
  public:
    /// Fields "isTrigger", "center", "mesh" (a collision mesh asset), "convex".
    void Describe(Schema& s);
    const AssetRef<CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(AssetRef<CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

  protected:
    ShapeDesc Shape(Vec3 scale) const override;

  private:
    AssetRef<CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace ls

#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.

#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace ls {

class GameObject;

/// Embedded in every GameObject. Local pose is stored; the world pose is derived and cached.
/// Angles are degrees; axes are left-handed (+X right, +Y up, +Z forward).
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    /// Local rotation as Euler degrees, each in [0, 360).
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    /// World scale, ignoring any skew from rotated non-uniform parents.
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& r);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    /// Turns the object so that +Z points at `target` (world), with +Y towards `up`.
    void LookAt(const Vec3& target, const Vec3& up = kVec3Up);
    /// Moves by `delta`, in world axes or in the object's own axes.
    void Translate(const Vec3& delta, bool inWorldSpace = false);
    /// Rotates by Euler degrees, about the object's own axes or the world's.
    void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Moves under `parent` (nullptr: to the scene root), at the end of its children. With
    /// `worldPositionStays` the world pose is kept, otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The descendant at a path of child names ("Body/Head"), active or not; nullptr when none.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    /// "Root/Child/Grandchild".
    std::string Path() const;

    /// While watched (by one or more watchers), every change of the world pose (its own or an
    /// ancestor's) and of the object's layer puts the object once on the application's list of moved
    /// objects (Application::TakeMovedObjects). The physics system watches its bodies' objects, so that
    /// it syncs only what moved.
    void Watch();
    /// Ends one Watch.
    void Unwatch();
    bool watched() const { return watchers_ > 0; }

  private:
    friend class GameObject;
    friend class Application;
    void MarkDirty();
    void Detach();
    void NoteMoved();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_ = kVec3Zero;
    Quat localRotation_ = kQuatIdentity;
    Vec3 localScale_ = kVec3One;
    mutable Mat4 localToWorld_{1.0f};
    mutable Quat worldRotation_ = kQuatIdentity;
    mutable Vec3 worldScale_ = kVec3One;
    mutable bool dirty_ = true;
    int watchers_ = 0;
    bool movedNoted_ = false;
};

}  // namespace ls

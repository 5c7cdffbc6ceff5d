/*
 * Keeps each object's local pose and its place in the hierarchy, and works out the world pose on
 * demand. Setters store local values and mark the subtree dirty; the next world read recomputes,
 * refreshing dirty parents first. World setters convert into the parent's space and go through the
 * local ones. The rule behind it all is that everything below a dirty transform is dirty too. An
 * object with a parent is listed among that parent's children, one without in the application's
 * roots.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"

namespace ls {

namespace {
// A zero divisor gives 0 for that axis, so a parent flattened on one axis does not put infinity or
// NaN into the child's local scale.
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

// The early return holds only because localToWorld cleans the parent before the child, so a clean
// transform never sits below a dirty one. A setter that skipped this call would leave stale world
// values in the whole subtree.
void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty transform's descendants are dirty already (and noted, if watched)
    dirty_ = true;
    if (watchers_ > 0) NoteMoved();
    for (Transform* child : children_) child->MarkDirty();
}

// The flag keeps an object from being listed again while its earlier note stands.
void Transform::NoteMoved() {
    if (movedNoted_) return;
    movedNoted_ = true;
    Application::Current().movedObjects_.emplace_back(&owner_);
}

// Without this read, a transform that is already dirty would return early from MarkDirty and its
// next move would go unnoted. Each call is counted and needs its own Unwatch.
void Transform::Watch() {
    // Clean now: from here on, becoming dirty is what notes a move.
    if (watchers_++ == 0) (void)localToWorld();
}

void Transform::Unwatch() {
    if (watchers_ > 0) --watchers_;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& r) {
    // Normalizing stops rounding errors from building up over many small turns, as Rotate makes
    // them.
    localRotation_ = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}
Vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

// Although const, this writes the cached world values.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // The world rotation and scale are kept with the matrix: read every frame by the physics sync,
        // the cameras and the renderers, they are worked out once per move, not by a walk up the tree.
        Mat4 local = TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // This call must come first: it refreshes the parent's world rotation and scale, which
            // the next two lines read directly.
            localToWorld_ = parent_->localToWorld() * local;
            worldRotation_ = parent_->worldRotation_ * localRotation_;
            worldScale_ = parent_->worldScale_ * localScale_;
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }
Quat Transform::rotation() const {
    (void)localToWorld();
    return worldRotation_;
}
// A product of scales axis by axis, so below a rotated child of an unevenly scaled parent it only
// approximates what the matrix does.
Vec3 Transform::lossyScale() const {
    (void)localToWorld();
    return worldScale_;
}

// Example: under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0)
// becomes the local position (2, 0, 0).
void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}
void Transform::SetRotation(const Quat& r) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Inverse(parent_->rotation()) * r : r);
}
Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

Vec3 Transform::forward() const { return Forward(rotation()); }
Vec3 Transform::right() const { return Right(rotation()); }
Vec3 Transform::up() const { return Up(rotation()); }

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 direction = target - position();
    // A target at the transform's own position gives no direction to face, so the rotation stays
    // as it was.
    if (glm::dot(direction, direction) > 0.0f) SetRotation(LookRotation(direction, up));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    // TransformDirection only rotates, so the distance moved is in world units whatever the
    // object's scale.
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

// Multiplying on the left turns about the world axes, on the right about the object's own.
void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
    Quat turn = Euler(eulerDegrees);
    if (inWorldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(localRotation_ * turn);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const { return ls::Rotate(rotation(), local); }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return ls::Rotate(Inverse(rotation()), world);
}

// Leaves the object in no list, with its world values not marked dirty; the caller must place it
// again, as SetParent does.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the upward walks in root(), Path() and IsChildOf() endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log("{}: cannot be moved under its own descendant {}", owner_.name(), parent->gameObject().name());
        return;
    }
    // Read before relinking, while the parent chain still gives the old world pose.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    auto& app = Application::Current();
    auto& roots = app.roots_;
    if (parent_)
        Detach();
    else
        roots.erase(std::remove(roots.begin(), roots.end(), &owner_), roots.end());
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        roots.push_back(&owner_);

    // When false, the local values stay and the object takes up the same offset from its new
    // parent. When true, they are solved again: a world scale of 6 under a parent of scale 2
    // becomes a local 3.
    if (worldPositionStays) {
        localPosition_ = parent ? Vec3(parent->worldToLocal() * Vec4(worldPosition, 1.0f)) : worldPosition;
        localRotation_ = parent ? glm::normalize(Inverse(parent->rotation()) * worldRotation) : worldRotation;
        localScale_ = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
    }
    dirty_ = false;  // force the walk below to reach every descendant
    MarkDirty();
    app.SyncActivation(owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log("{}: no child at index {} (it has {})", owner_.name(), index, childCount());
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto& roots = Application::Current().roots_;
        return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts in the list after the item is taken out, so it is the final place: moving A to
// 2 in A, B, C, D gives B, C, A, D. Negative values mean first, too large ones last.
void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        auto at = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + at, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(Application::Current().roots_, &owner_);
}

// Each segment is looked up among direct children only, and the first of several with the same
// name wins. An empty path returns this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // The npos test is needed: npos + 1 wraps to 0, which would yield the same last segment
        // again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself, which SetParent's check relies on for descendants and
// the object alike.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Begins with the root's own name, for example "Player/Arm/Hand", whereas Find on the root expects
// "Arm/Hand".
std::string Transform::Path() const {
    std::string path = owner_.name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->owner_.name() + "/" + path;
    return path;
}

}  // namespace ls

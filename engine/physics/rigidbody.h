#pragma once
// Rigidbody: puts its object under the simulation. Its shape is every collider on its object and on the
// children (and their children) that have no Rigidbody of their own: a compound of them, each part a
// collider that hits and touches name (without any it still falls and flies, but touches nothing).
// Triggers and character capsules keep bodies of their own. After each physics step the simulation
// writes the body's position and rotation back to the object, and the children move with it; moving
// the object by hand teleports the body, moving a child collider moves its part. A kinematic body is
// moved only by its object (animation, paths, code) and pushes others.

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/physics/physics_world.h"

namespace ls {

class Collider;
class PhysicsSystem;

/// An axis the body may not move along or turn about (world axes), authored by name.
enum class RigidbodyConstraint {
    FreezePositionX,
    FreezePositionY,
    FreezePositionZ,
    FreezeRotationX,
    FreezeRotationY,
    FreezeRotationZ,
    FreezePosition,
    FreezeRotation,
    FreezeAll,
};

inline std::span<const EnumName<RigidbodyConstraint>> EnumNames(RigidbodyConstraint) {
    static constexpr EnumName<RigidbodyConstraint> names[] = {
        {"FreezePositionX", RigidbodyConstraint::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraint::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraint::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraint::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraint::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraint::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraint::FreezePosition},
        {"FreezeRotation", RigidbodyConstraint::FreezeRotation},
        {"FreezeAll", RigidbodyConstraint::FreezeAll},
    };
    return names;
}

class Rigidbody : public Component {
  public:
    /// Fields "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints" (a list of
    /// RigidbodyConstraint names).
    void Describe(Schema& s);
    /// Joins the simulation, taking over the first collider of the object.
    void OnEnable();
    /// Leaves it; the collider stays behind as a still one.
    void OnDisable();

    /// Kilograms (> 0; other values are refused with a log line).
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear drag per second: each step scales the velocity by 1 / (1 + drag × step).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag per second, the same way.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    /// Moved only by its object; forces and velocities do nothing.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool isKinematic);
    /// Frozen axes as Freeze flags (kFreezeRotation, ...).
    uint8_t freeze() const;
    void SetFreeze(uint8_t freeze);
    /// Stops all turning (freeze() with every rotation axis).
    void SetFreezeRotation(bool freezeRotation);

    /// World velocity, m/s. Zero while the body is not in the world.
    Vec3 velocity() const;
    /// Sets the velocity (a kinematic body or one not in the world ignores it).
    void SetVelocity(Vec3 velocity);
    /// World angular velocity, radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);
    /// Pushes the body at its centre (see ForceMode; Force by default), waking it.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre, world axes (see ForceMode), waking it.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// True while the body rests and the simulation skips it.
    bool IsSleeping() const;

    /// Where the body is drawn this frame: between the poses of the last two physics steps, by
    /// Time::StepFraction() (the transform holds the last step's pose). The transform's pose for a
    /// kinematic or resting body, or one moved by hand since the step.
    Vec3 drawnPosition() const;
    Quat drawnRotation() const;

    /// The first collider on the rigid body's own object, or nullptr.
    Collider* collider() const { return collider_; }
    /// Every collider that makes the body's shape, its own object's first, then the children's in
    /// hierarchy order.
    const std::vector<Collider*>& colliders() const { return parts_; }
    /// The body while in the world, else a null id.
    BodyId body() const { return body_; }

  private:
    friend class PhysicsSystem;

    /// Hands the settings to the body.
    void Apply();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::vector<RigidbodyConstraint> constraints_;

    BodyId body_;
    Collider* collider_ = nullptr;
    std::vector<Collider*> parts_;
    // The object's pose as the body last took it or wrote it (shapeless bodies only; a collider keeps
    // its own).
    Mat4 syncedMatrix_{0.0f};
    size_t registryIndex_ = 0;
    // The object's world pose before and after the last step that moved it.
    Vec3 previousPosition_ = kVec3Zero;
    Quat previousRotation_ = kQuatIdentity;
    Vec3 steppedPosition_ = kVec3Zero;
    Quat steppedRotation_ = kQuatIdentity;
    bool interpolating_ = false;
};

}  // namespace ls

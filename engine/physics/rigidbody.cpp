/*
 * Keeps a rigid body's settings in the component and mirrors them into the physics world's body
 * while one exists. The setters store first and forward only when `body_` is set, so a value given
 * earlier waits in its field for `Apply`, which hands the stored settings over together.
 * Velocities, forces and torques have no field here: without a body, reads give zero and writes
 * are dropped. The drawn pose is worked out on request from the poses around the last physics
 * step.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_system.h"

namespace ls {

namespace {

uint8_t FlagsOf(RigidbodyConstraint constraint) {
    switch (constraint) {
        case RigidbodyConstraint::FreezePositionX:
            return kFreezePositionX;
        case RigidbodyConstraint::FreezePositionY:
            return kFreezePositionY;
        case RigidbodyConstraint::FreezePositionZ:
            return kFreezePositionZ;
        case RigidbodyConstraint::FreezeRotationX:
            return kFreezeRotationX;
        case RigidbodyConstraint::FreezeRotationY:
            return kFreezeRotationY;
        case RigidbodyConstraint::FreezeRotationZ:
            return kFreezeRotationZ;
        case RigidbodyConstraint::FreezePosition:
            return kFreezePosition;
        case RigidbodyConstraint::FreezeRotation:
            return kFreezeRotation;
        case RigidbodyConstraint::FreezeAll:
            return kFreezePosition | kFreezeRotation;
    }
    // Reached only by a value outside the enumerators; it adds no bits when `freeze()` combines
    // the list.
    return kFreezeNone;
}

PhysicsWorld& World() { return Application::Current().GetSubsystem<PhysicsSystem>().world(); }

}  // namespace

void Rigidbody::Describe(Schema& s) {
    s.Field("mass", mass_)
        .Field("drag", drag_)
        .Field("angularDrag", angularDrag_)
        .Field("useGravity", useGravity_)
        .Field("isKinematic", isKinematic_)
        .Field("constraints", constraints_);
}

void Rigidbody::OnEnable() { Application::Current().GetSubsystem<PhysicsSystem>().AddRigidbody(*this); }

void Rigidbody::OnDisable() {
    // The lookup may give null, and then there is no simulation left to leave.
    if (PhysicsSystem* physics = Application::Current().FindSubsystem<PhysicsSystem>())
        physics->RemoveRigidbody(*this);
}

// Needs a valid `body_`, as nothing here tests it the way the setters do. The kinematic choice is
// not passed on here; `SetKinematic` changes it on an existing body.
void Rigidbody::Apply() {
    PhysicsWorld& world = World();
    // `mass_` is also exposed through `Describe`, which does not go through the test in `SetMass`,
    // so it is tested again. On a bad value the body keeps the mass it has, which is the one
    // logged.
    if (std::isfinite(mass_) && mass_ > 0.0f) {
        world.SetMass(body_, mass_);
    } else {
        Log("Rigidbody on {}: mass must be above 0 (got {}); using {} kg", gameObject().name(), mass_,
            world.Mass(body_));
    }
    world.SetDrag(body_, drag_);
    world.SetAngularDrag(body_, angularDrag_);
    world.SetUseGravity(body_, useGravity_);
    world.SetFrozenAxes(body_, freeze());
}

void Rigidbody::SetMass(float mass) {
    // NaN compares false with everything, so `mass <= 0.0f` alone would let it through.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log("Rigidbody on {}: mass must be above 0 (got {}); kept {} kg", gameObject().name(), mass, mass_);
        return;
    }
    mass_ = mass;
    if (body_) World().SetMass(body_, mass);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    if (body_) World().SetDrag(body_, drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    if (body_) World().SetAngularDrag(body_, angularDrag);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (body_) World().SetUseGravity(body_, useGravity);
}

void Rigidbody::SetKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    if (!body_) return;
    // A body that starts simulating starts from where its object is now.
    PhysicsSystem& physics = Application::Current().GetSubsystem<PhysicsSystem>();
    if (collider_) physics.SyncCollider(*collider_);
    physics.world().SetType(body_, isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

uint8_t Rigidbody::freeze() const {
    uint8_t flags = kFreezeNone;
    // Combining with OR makes duplicates and overlaps harmless: FreezePositionX beside
    // FreezePosition gives the same flags as FreezePosition alone.
    for (RigidbodyConstraint constraint : constraints_) flags |= FlagsOf(constraint);
    return flags;
}

void Rigidbody::SetFreeze(uint8_t freeze) {
    constraints_.clear();
    // Bit n becomes the enumerator of value n, so the single-axis names must stay first in the
    // enum and in flag order. Flags 9 (bits 0 and 3) give FreezePositionX and FreezeRotationX.
    // Group names are not restored: FreezeAll read and set again becomes six entries.
    for (int bit = 0; bit < 6; ++bit) {
        if (freeze & (1 << bit)) constraints_.push_back(static_cast<RigidbodyConstraint>(bit));
    }
    if (body_) World().SetFrozenAxes(body_, freeze);
}

void Rigidbody::SetFreezeRotation(bool freezeRotation) {
    // Starts from the current flags so that position locks survive: FreezeAll followed by false
    // leaves the three position axes frozen.
    SetFreeze(freezeRotation ? freeze() | kFreezeRotation : freeze() & ~kFreezeRotation);
}

Vec3 Rigidbody::velocity() const { return body_ ? World().Velocity(body_) : kVec3Zero; }

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (body_) World().SetVelocity(body_, velocity);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? World().AngularVelocity(body_) : kVec3Zero; }

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    if (body_) World().SetAngularVelocity(body_, angularVelocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (body_) World().AddForce(body_, force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (body_) World().AddTorque(body_, torque, mode);
}

namespace {
// Compares exactly, without tolerance, so even a tiny move by hand ends the blending instead of
// drawing the object between outdated poses.
bool StillWhereStepped(const Transform& t, Vec3 position, Quat rotation) {
    return t.position() == position && t.rotation() == rotation;
}
}  // namespace

Vec3 Rigidbody::drawnPosition() const {
    const Vec3 position = transform().position();
    if (!interpolating_ || !StillWhereStepped(transform(), steppedPosition_, steppedRotation_))
        return position;
    // With x going from 2 to 4 in the last step, a fraction of 0.25 draws 2.5, so the picture
    // trails the simulated pose.
    return Lerp(previousPosition_, position, Time::StepFraction());
}

Quat Rigidbody::drawnRotation() const {
    const Quat rotation = transform().rotation();
    // Tests position as well as rotation, as `drawnPosition` does, so both stop blending together
    // when either is changed.
    if (!interpolating_ || !StillWhereStepped(transform(), steppedPosition_, steppedRotation_))
        return rotation;
    return Slerp(previousRotation_, rotation, Time::StepFraction());
}

// False also when there is no body, so false does not prove that the object is being simulated.
bool Rigidbody::IsSleeping() const { return body_ && World().IsSleeping(body_); }

}  // namespace ls

/*
 * Connects a capsule character's settings and its object's transform to the physics world. Move
 * brings the body up to date, lets the world do the sweep and copies the resulting displacement
 * back to the object. The state queries read what the world stored for the body, and give empty
 * results while there is none.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"

namespace ls {

namespace {

PhysicsSystem& System() { return Application::Current().GetSubsystem<PhysicsSystem>(); }

}  // namespace

void CharacterController::Describe(Schema& s) {
    s.Field("center", center_)
        .Field("radius", radius_)
        .Field("height", height_)
        .Field("slopeLimit", slopeLimit_)
        .Field("stepOffset", stepOffset_)
        .Field("skinWidth", skinWidth_);
}

ShapeDesc CharacterController::Shape(Vec3 scale) const {
    // The capsule stays round, so the larger horizontal scale sets its radius: 0.5 at scale (2, 1,
    // 3) gives 1.5. Absolute values keep mirrored objects from getting negative sizes.
    ShapeDesc shape = ShapeDesc::Capsule(radius_ * std::max(std::abs(scale.x), std::abs(scale.z)),
                                         height_ * std::abs(scale.y));
    shape.center = center() * scale;
    return shape;
}

CharacterDesc CharacterController::Desc(Vec3 position, Vec3 scale) const {
    const ShapeDesc capsule = Shape(scale);
    CharacterDesc desc;
    desc.position = position;
    desc.radius = capsule.radius;
    desc.height = capsule.height;
    desc.slopeLimit = slopeLimit_;
    desc.stepOffset = stepOffset_;
    desc.skinWidth = skinWidth_;
    return desc;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    if (!body_) return kCollidedNone;
    PhysicsSystem& physics = System();
    // Wherever the object was put since the last move, the capsule starts from there.
    physics.SyncCollider(*this);
    PhysicsWorld& world = physics.world();
    // Read after the sync, so the difference below holds this move alone and not an earlier
    // relocation of the object.
    const Vec3 before = world.Position(body_);
    const CollisionFlags flags = world.MoveCharacter(body_, motion, Time::DeltaTime());
    Transform& own = transform();
    // The body sits at the capsule's centre, which `center` may offset from the object's origin,
    // so the displacement is added instead of copying the body's position.
    own.SetPosition(own.position() + (world.Position(body_) - before));
    // Records the matrix that matches the body's new place, now that both have moved.
    syncedMatrix_ = own.localToWorld();
    return flags;
}

bool CharacterController::isGrounded() const { return body_ && System().world().IsGrounded(body_); }

CollisionFlags CharacterController::collisionFlags() const {
    return body_ ? System().world().LastCollisionFlags(body_) : kCollidedNone;
}

Vec3 CharacterController::velocity() const {
    return body_ ? System().world().CharacterVelocity(body_) : kVec3Zero;
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// The slope limit is no part of ShapeDesc; it reaches the world through Desc, yet a change is
// announced in the same way as a new radius or height.
void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = degrees;
    ShapeChanged();
}

void CharacterController::SetStepOffset(float metres) {
    stepOffset_ = metres;
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float metres) {
    skinWidth_ = metres;
    ShapeChanged();
}

}  // namespace ls

#include "game/player/character_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/character_controller.h"

namespace game {

namespace {
// How far a standing rig is pressed into the ground each move, metres, so that the controller keeps
// reporting ground under it.
constexpr float kGroundPress = 0.02f;
// Steepest slope the press follows down hill, degrees (beyond it the rig leaves the ground and falls).
constexpr float kSteepestFollowedSlope = 60.0f;
}  // namespace

void CharacterMotorMovement::Describe(ls::Schema& s) {
    s.Field("maxForwardSpeed", maxForwardSpeed).Field("maxSidewaysSpeed", maxSidewaysSpeed);
    s.Field("maxBackwardsSpeed", maxBackwardsSpeed).Field("maxGroundAcceleration", maxGroundAcceleration);
    s.Field("maxAirAcceleration", maxAirAcceleration)
        .Field("gravity", gravity)
        .Field("maxFallSpeed", maxFallSpeed);
}

ls::AnimationCurve CharacterMotorMovement::DefaultSlopeSpeedMultiplier() {
    ls::AnimationCurve curve;
    curve.AddKey(-90.0f, 1.0f);
    curve.AddKey(0.0f, 1.0f);
    curve.AddKey(90.0f, 0.0f);
    return curve;
}

void CharacterMotorJumping::Describe(ls::Schema& s) {
    s.Field("enabled", enabled).Field("baseHeight", baseHeight);
}

void CharacterMotor::Describe(ls::Schema& s) {
    s.Field("canControl", canControl).Field("useFixedUpdate", useFixedUpdate);
    s.Field("boostMults", boostMults);
    s.Field("movement", movement).Field("jumping", jumping);
}

void CharacterMotor::OnFixedUpdate() {
    if (useFixedUpdate) Step(ls::Time::DeltaTime());
}

void CharacterMotor::OnUpdate() {
    if (!useFixedUpdate) Step(ls::Time::DeltaTime());
}

ls::Vec3 CharacterMotor::velocity() const {
    auto* controller = GetComponent<ls::CharacterController>();
    return controller ? controller->velocity() : ls::kVec3Zero;
}

bool CharacterMotor::grounded() const {
    auto* controller = GetComponent<ls::CharacterController>();
    return controller && controller->isGrounded();
}

void CharacterMotor::Step(float dt) {
    auto* controller = GetComponent<ls::CharacterController>();
    if (!controller || dt <= 0) return;
    const bool wasGrounded = controller->isGrounded();

    ls::Vec3 horizontal(carried_.x, 0.0f, carried_.z);
    const float acceleration = wasGrounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
    horizontal = ls::MoveTowards(horizontal, DesiredHorizontalVelocity(wasGrounded), acceleration * dt);

    float vertical = 0.0f;
    if (!wasGrounded)
        vertical = std::max(carried_.y - movement.gravity * dt, -movement.maxFallSpeed);
    else if (canControl && jumping.enabled && inputJump)
        vertical = std::sqrt(2.0f * movement.gravity * std::max(jumping.baseHeight, 0.0f));

    ls::Vec3 motion = (horizontal + ls::Vec3(0.0f, vertical, 0.0f)) * dt;
    if (wasGrounded && vertical <= 0.0f) {
        // Press down as far as a walkable slope drops over this step, so walking down hill keeps the
        // feet on the ground instead of hopping; never faster than the fastest fall, which is what
        // stepping off a ledge turns the press into.
        const float slope = std::min(controller->slopeLimit(), kSteepestFollowedSlope) * ls::kDeg2Rad;
        const float press = kGroundPress + ls::Magnitude(horizontal) * dt * std::tan(slope);
        motion.y = -std::min(press, movement.maxFallSpeed * dt);
    }
    const ls::CollisionFlags flags = controller->Move(motion);

    // Walls and ceilings take away what they blocked.
    const ls::Vec3 covered = controller->velocity();
    carried_ = ls::Vec3(covered.x, vertical, covered.z);
    if ((flags & ls::kCollidedAbove) && vertical > 0.0f) carried_.y = 0.0f;
}

ls::Vec3 CharacterMotor::DesiredHorizontalVelocity(bool onGround) const {
    if (!canControl) return ls::kVec3Zero;
    ls::Vec3 command(inputMoveDirection.x, 0.0f, inputMoveDirection.z);
    const float length = ls::Magnitude(command);
    if (length < ls::kEpsilon) return ls::kVec3Zero;
    if (length > 1.0f) command /= length;

    // The top speed in this direction lies on the ellipse through the forward (or backwards) and the
    // sideways limits, in the rig's own axes.
    ls::Vec3 local = transform().InverseTransformDirection(command);
    local.y = 0.0f;
    local = ls::Normalized(local);
    const float along = local.z > 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    const float side = movement.maxSidewaysSpeed;
    const float denominator = std::sqrt(along * local.x * along * local.x + side * local.z * side * local.z);
    const float topSpeed = denominator > ls::kEpsilon ? along * side / denominator : 0.0f;

    float factor = topSpeed * boostMults;
    if (onGround) {
        const ls::Vec3 last = velocity();
        const float speed = ls::Magnitude(last);
        if (speed > ls::kEpsilon)
            factor *= movement.slopeSpeedMultiplier.Evaluate(
                std::asin(ls::Clamp(last.y / speed, -1.0f, 1.0f)) * ls::kRad2Deg);
    }
    return command * factor;
}

}  // namespace game

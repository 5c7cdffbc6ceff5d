#pragma once
// The rig's walking legs: turns the move and jump commands of the first-person controller into motion
// of the character controller on the same object, with acceleration, gravity, a fall-speed cap, jumps
// and the run multiplier.

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/types.h"

namespace game {

/// How fast the rig walks and falls.
struct CharacterMotorMovement {
    /// Top speeds, m/s, along the rig's own forward, side and back directions; in between the limit
    /// follows the ellipse through them.
    float maxForwardSpeed = 5.0f;
    float maxSidewaysSpeed = 5.0f;
    float maxBackwardsSpeed = 5.0f;
    /// Speed factor by the slope of the ground being walked, degrees (up hill positive). Not authored.
    ls::AnimationCurve slopeSpeedMultiplier = DefaultSlopeSpeedMultiplier();
    /// How quickly the speed follows the command on the ground and in the air, m/s².
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    /// Downward acceleration while in the air, m/s², and the fastest fall, m/s.
    float gravity = 10.0f;
    float maxFallSpeed = 20.0f;

    void Describe(ls::Schema& s);
    /// Full speed on level ground and down hill, easing to a stop on a vertical climb.
    static ls::AnimationCurve DefaultSlopeSpeedMultiplier();
};

/// How the rig jumps.
struct CharacterMotorJumping {
    bool enabled = true;
    /// Height of a jump, metres.
    float baseHeight = 1.0f;

    void Describe(ls::Schema& s);
};

class CharacterMotor : public ls::Component {
  public:
    /// When clear, the move and jump commands are ignored (the rig still falls).
    bool canControl = true;
    /// Moves in the physics step; when clear, in the frame step.
    bool useFixedUpdate = true;
    /// Speed multiplier (running).
    float boostMults = 1.0f;
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// World direction to move in; its length (up to 1) is the fraction of the top speed.
    ls::Vec3 inputMoveDirection = ls::kVec3Zero;
    /// Jump held: the rig jumps whenever it stands on the ground.
    bool inputJump = false;

    void Describe(ls::Schema& s);
    void OnFixedUpdate();
    void OnUpdate();

    /// The character controller's velocity over its last move, m/s (zero without a controller).
    ls::Vec3 velocity() const;
    /// Whether the last move ended on the ground.
    bool grounded() const;

  private:
    void Step(float dt);
    ls::Vec3 DesiredHorizontalVelocity(bool grounded) const;

    // The velocity the motor is carrying from step to step, m/s.
    ls::Vec3 carried_ = ls::kVec3Zero;
};

}  // namespace game

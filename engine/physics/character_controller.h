#pragma once
// CharacterController: an upright capsule that moves only when told to, sliding along walls, climbing
// low steps and slopes up to its limit, and reporting whether it stands on the ground. It is a
// collider: rays hit it, triggers see it enter, and it blocks other characters. Gravity is the
// caller's: put the fall into the motion given to Move, as the game's motors do.

#include "engine/physics/colliders.h"

namespace ls {

class CharacterController : public Collider {
  public:
    /// Fields "center", "radius", "height", "slopeLimit", "stepOffset", "skinWidth".
    void Describe(Schema& s);

    /// Moves the object by `motion` (metres, world axes) at once, as far as what blocks it allows, and
    /// returns where it touched. The velocity is the distance covered over this frame's (or physics
    /// step's) time. Does nothing while the controller is not in the world.
    CollisionFlags Move(Vec3 motion);
    /// True when the last Move ended on ground no steeper than the slope limit.
    bool isGrounded() const;
    /// Where the last Move touched.
    CollisionFlags collisionFlags() const;
    /// Distance covered by the last Move over its time, m/s.
    Vec3 velocity() const;

    /// Radius, scaled by the larger of the object's X and Z scales.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// End to end, caps included, scaled by the object's Y scale (at least twice the radius).
    float height() const { return height_; }
    void SetHeight(float height);
    /// Steepest walkable ground, degrees.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    /// Tallest step climbed while walking, metres.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres);
    /// Gap kept between the capsule and what it touches, metres.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres);

  protected:
    ShapeDesc Shape(Vec3 scale) const override;

  private:
    friend class PhysicsSystem;

    /// The world's description of the capsule centred at `position` on an object of world scale `scale`.
    CharacterDesc Desc(Vec3 position, Vec3 scale) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.01f;
};

}  // namespace ls

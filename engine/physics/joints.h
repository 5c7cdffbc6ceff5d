#pragma once
// Joints: hold the rigid body of their object to another rigid body (the connected body) or to the
// world, the way a ragdoll's bones hang together. The joint is made from where both bodies stand when
// it is first built (at the first physics step after both are in the world), and its limits count
// from that pose, so author a ragdoll in its rest pose.
//
//   { "type": "ConeTwistJoint", "connectedBody": "#spine:Rigidbody", "anchor": [0, 0, 0],
//     "axis": [0, -1, 0], "swingLimit1": 80, "swingLimit2": 60, "twistLimit": 30 }
//
// Anchor and axes are in the object's own axes (the anchor in its units, scaled with it). A joint
// whose connected body was set and is gone holds nothing; one with no connected body holds its body
// to the world where it stands. Adding a joint adds a Rigidbody when the object has none.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"

namespace ls {

class PhysicsSystem;
class Rigidbody;

/// The base of ConeTwistJoint and HingeJoint.
class Joint : public Component {
  public:
    /// Joins the physics system, which builds the joint once both bodies are in the world.
    void OnEnable();
    /// Lets go.
    void OnDisable();

    /// The rigid body this one hangs from; null holds it to the world.
    Handle<Rigidbody> connectedBody;
    /// The point both bodies turn about, in the object's own axes and units.
    Vec3 anchor = kVec3Zero;
    /// In the object's own axes: the hinge's axis, or the cone's twist axis (along the bone).
    Vec3 axis = Vec3(1.0f, 0.0f, 0.0f);
    /// Whether the two bodies still collide with each other.
    bool enableCollision = false;

    /// The joint while it holds, else a null id.
    JointId joint() const { return joint_; }

  protected:
    /// Fields "connectedBody", "anchor", "axis", "enableCollision", for the Describe of each kind.
    void DescribeJoint(Schema& s);
    /// The kind's own part of the description (type and limits); the physics system fills in the rest.
    virtual void Limits(JointDesc& desc) const = 0;

  private:
    friend class PhysicsSystem;

    JointId joint_;
    size_t registryIndex_ = 0;
};

/// A ball joint with limits: swings away from `axis` up to swingLimit1 about `swingAxis` and up to
/// swingLimit2 about the axis square to both, and twists about `axis` up to ±twistLimit. Shoulders,
/// hips and the neck of a ragdoll.
class ConeTwistJoint : public Joint {
  public:
    /// Fields of every joint, and "swingAxis", "swingLimit1", "swingLimit2", "twistLimit" (degrees).
    void Describe(Schema& s);

    /// In the object's own axes, taken square to `axis`.
    Vec3 swingAxis = Vec3(0.0f, 0.0f, 1.0f);
    float swingLimit1 = 45.0f;
    float swingLimit2 = 45.0f;
    float twistLimit = 20.0f;

  protected:
    void Limits(JointDesc& desc) const override;
};

/// Turns only about `axis`, between lowerLimit and upperLimit degrees from the starting pose when
/// useLimits is set. Elbows and knees of a ragdoll.
class HingeJoint : public Joint {
  public:
    /// Fields of every joint, and "useLimits", "lowerLimit", "upperLimit" (degrees).
    void Describe(Schema& s);

    /// The angle about the axis now, degrees from the starting pose (0 while the joint does not hold).
    float angle() const;

    bool useLimits = false;
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;

  protected:
    void Limits(JointDesc& desc) const override;
};

}  // namespace ls

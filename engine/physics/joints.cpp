/*
 * Gives the joint components their serialized fields, their registration with the physics system
 * and the limits they hand over when a joint is built. Enabling adds the joint to the system and
 * disabling takes it out; each Limits override fills in the joint type and the values that belong
 * to that kind. HingeJoint also reads its angle back from the world through the joint id.
 */
#include "engine/physics/joints.h"

#include "engine/core/application.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace ls {

void Joint::DescribeJoint(Schema& s) {
    s.Field("connectedBody", connectedBody)
        .Field("anchor", anchor)
        .Field("axis", axis)
        .Field("enableCollision", enableCollision);
}

void Joint::OnEnable() { Application::Current().GetSubsystem<PhysicsSystem>().AddJoint(*this); }

void Joint::OnDisable() {
    // No physics system means there is nothing to leave, so this does nothing then.
    if (PhysicsSystem* physics = Application::Current().FindSubsystem<PhysicsSystem>())
        physics->RemoveJoint(*this);
}

void ConeTwistJoint::Describe(Schema& s) {
    DescribeJoint(s);
    s.Field("swingAxis", swingAxis)
        .Field("swingLimit1", swingLimit1)
        .Field("swingLimit2", swingLimit2)
        .Field("twistLimit", twistLimit);
}

void ConeTwistJoint::Limits(JointDesc& desc) const {
    desc.type = JointType::ConeTwist;
    // Turned into world axes, because CreateJoint builds its frame in world space. The limits stay
    // in degrees; CreateJoint converts them.
    desc.swingAxis = transform().TransformDirection(swingAxis);
    desc.swingLimit1 = swingLimit1;
    desc.swingLimit2 = swingLimit2;
    desc.twistLimit = twistLimit;
}

void HingeJoint::Describe(Schema& s) {
    DescribeJoint(s);
    s.Field("useLimits", useLimits).Field("lowerLimit", lowerLimit).Field("upperLimit", upperLimit);
}

void HingeJoint::Limits(JointDesc& desc) const {
    desc.type = JointType::Hinge;
    desc.useLimits = useLimits;
    desc.lowerLimit = lowerLimit;
    desc.upperLimit = upperLimit;
}

float HingeJoint::angle() const {
    PhysicsSystem* physics = Application::Current().FindSubsystem<PhysicsSystem>();
    // A joint that does not hold has a null id, for which HingeAngle returns 0, so both cases read
    // as the starting pose.
    return physics ? physics->world().HingeAngle(joint()) : 0.0f;
}

}  // namespace ls

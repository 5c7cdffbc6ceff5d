// Joints of the physics world: Bullet's cone-twist and hinge constraints between two bodies.

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace ls {

namespace {

// Joint limits and angles are degrees in this interface and radians in Bullet.
constexpr float kRadiansPerDegree = 0.017453292f;

// A vector no longer than about 1e-6 has no usable direction and gives `fallback`, which is
// returned as it is and so must already be unit length.
btVector3 Unit(Vec3 v, btVector3 fallback) {
    const btVector3 b = ToBt(v);
    return b.length2() > 1e-12f ? b.normalized() : fallback;
}

/// A unit vector square to the unit vector `n`.
btVector3 AnySquareTo(const btVector3& n) {
    btVector3 p;
    btVector3 q;
    btPlaneSpace1(n, p, q);
    return p;
}

/// A world frame at `anchor` whose X axis is `x`, with Z as near `zHint` as square to X allows.
btTransform WorldFrame(Vec3 anchor, const btVector3& x, const btVector3& zHint) {
    // Takes away the part of the hint that lies along X. With x = (1, 0, 0) and zHint = (0.6, 0,
    // 0.8) this leaves (0, 0, 0.8), normalized below to (0, 0, 1). A hint parallel to X leaves
    // nothing, and any square vector then serves.
    btVector3 z = zHint - x * x.dot(zHint);
    if (z.length2() < 1e-8f) z = AnySquareTo(x);
    z.normalize();
    const btVector3 y = z.cross(x);
    // btMatrix3x3 takes its values row by row, so the three axes are laid out here as columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(anchor));
}

}  // namespace

// Keeps the constraint in the Bullet world exactly while its bodies are found and enabled.
// CreateJoint calls it for a new joint, TouchJointsOf when something about a body has changed.
void PhysicsWorld::Impl::RefreshJoint(JointSlot& joint) {
    const Body* a = Find(joint.a);
    const Body* b = joint.b ? Find(joint.b) : nullptr;
    // A null joint.b means held to the world and needs no second body; a named one that is missing
    // or disabled keeps the joint out.
    const bool hold = a && a->enabled && (!joint.b || (b && b->enabled));
    // Acts only on a change, so a constraint is not added twice or removed when it is not there.
    // Bullet's flag switches collisions off between the linked bodies, hence the negated
    // enableCollision below.
    if (hold == joint.inWorld) return;
    if (hold)
        world->addConstraint(joint.constraint.get(), !joint.enableCollision);
    else
        world->removeConstraint(joint.constraint.get());
    joint.inWorld = hold;
}

void PhysicsWorld::Impl::TouchJointsOf(BodyId body, bool destroy) {
    // Starts at 1 because index 0 is the null id, which IsValid refuses.
    for (uint32_t i = 1; i < joints.size(); ++i) {
        JointSlot& joint = joints[i];
        if (!joint.alive || (joint.a != body && joint.b != body)) continue;
        if (!destroy) {
            RefreshJoint(joint);
            continue;
        }
        // The world keeps a plain pointer to the constraint, so it must be removed there before
        // reset() frees it.
        if (joint.inWorld) world->removeConstraint(joint.constraint.get());
        joint.constraint.reset();
        joint.alive = false;
        joint.inWorld = false;
        freeJoints.push_back(i);
    }
}

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    Body* a = impl_->Find(desc.body);
    Body* b = desc.connected ? impl_->Find(desc.connected) : nullptr;
    if (!a || (desc.connected && !b) || a == b) {
        Log("Physics: a joint needs a body and, when one is named, another live body to hang from");
        return {};
    }
    // Hinges turn about their frame's Z axis, cone twists twist about X and swing first about Z.
    const btVector3 axis = Unit(desc.axis, btVector3(1.0f, 0.0f, 0.0f));
    // A hinge passes its axis as the Z hint along with an X already square to it, so the axis
    // comes through as Z unchanged. A cone twist fixes X to its axis, and its swing axis is bent
    // square to that.
    const btTransform world =
        desc.type == JointType::Hinge
            ? WorldFrame(desc.anchor, AnySquareTo(axis), axis)
            : WorldFrame(desc.anchor, axis, Unit(desc.swingAxis, btVector3(0.0f, 0.0f, 1.0f)));
    btRigidBody& bodyA = *a->object;
    // Held to the world: Bullet's fixed body, which stands at the origin unturned.
    btRigidBody& bodyB = b ? *b->object : btTypedConstraint::getFixedBody();
    // The same world frame expressed in each body's own space. The two frames coincide at this
    // moment, which makes the present pose the zero from which limits and hinge angle count.
    const btTransform frameA = bodyA.getWorldTransform().inverse() * world;
    const btTransform frameB = b ? bodyB.getWorldTransform().inverse() * world : world;
    std::unique_ptr<btTypedConstraint> constraint;
    if (desc.type == JointType::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
        // Without a setLimit call Bullet's hinge turns freely.
        if (desc.useLimits) {
            hinge->setLimit(desc.lowerLimit * kRadiansPerDegree, desc.upperLimit * kRadiansPerDegree);
        }
        constraint = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
        // Each limit reaches equally to both sides, so the sign is dropped: -80 and 80 both give
        // about 1.396 radians.
        cone->setLimit(std::abs(desc.swingLimit1) * kRadiansPerDegree,
                       std::abs(desc.swingLimit2) * kRadiansPerDegree,
                       std::abs(desc.twistLimit) * kRadiansPerDegree);
        constraint = std::move(cone);
    }

    uint32_t index = 0;
    if (impl_->freeJoints.empty()) {
        index = static_cast<uint32_t>(impl_->joints.size());
        impl_->joints.emplace_back();
    } else {
        index = impl_->freeJoints.back();
        impl_->freeJoints.pop_back();
    }
    JointSlot& joint = impl_->joints[index];
    // A reused slot gets a new generation, so old ids stop matching: after slot 3 is freed at
    // generation 1 and taken again, {3, 1} is refused and {3, 2} is valid.
    joint.generation += 1;
    joint.alive = true;
    joint.inWorld = false;
    joint.enableCollision = desc.enableCollision;
    joint.a = desc.body;
    joint.b = desc.connected;
    joint.constraint = std::move(constraint);
    // A sleeping body would not respond to the new constraint until something else woke it.
    bodyA.activate(true);
    if (b) b->object->activate(true);
    // With inWorld still false, this adds the constraint if both bodies are enabled; otherwise the
    // joint stays alive outside the world until TouchJointsOf refreshes it.
    impl_->RefreshJoint(joint);
    return JointId{index, joint.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    // A null or stale id, or a second call with the same id, does nothing, so a slot goes onto the
    // free list once.
    if (!IsValid(id)) return;
    JointSlot& joint = impl_->joints[id.index];
    if (joint.inWorld) impl_->world->removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    joint.alive = false;
    joint.inWorld = false;
    impl_->freeJoints.push_back(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const {
    return id.index != 0 && id.index < impl_->joints.size() && impl_->joints[id.index].alive &&
           impl_->joints[id.index].generation == id.generation;
}

float PhysicsWorld::HingeAngle(JointId id) const {
    if (!IsValid(id)) return 0.0f;
    // The cast gives null for a cone twist, whose angle then reads as 0.
    auto* hinge = dynamic_cast<btHingeConstraint*>(impl_->joints[id.index].constraint.get());
    return hinge ? hinge->getHingeAngle() / kRadiansPerDegree : 0.0f;
}

}  // namespace ls

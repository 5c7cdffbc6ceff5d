// Character controllers: a capsule moved by sweeps that slide along what they meet. A move runs in
// three passes, the way an upright walker moves: up (a jump, plus the step offset while walking on the
// ground), across (sliding along walls and up walkable slopes), then down (the fall, plus what the step
// lifted). A walker blocked low down (no higher than its step offset) tries the move again lifted by the
// step offset and keeps it when that gets further and ends on ground, so low steps are climbed. The
// round bottom of the capsule meets the edge of a step or a ledge at a steep angle, so the down pass
// stands on such an edge when the ground just past it is walkable and no higher than a step.
//
// The bodies near a move are gathered once from the broadphase. The capsule stays upright, so against
// balls, upright capsules and boxes turned only about the vertical its sweep is an exact ray against a
// grown shape; other shapes go through Bullet's general sweep.

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_casts.h"
#include "engine/physics/world_impl.h"

namespace ls {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-5f;
// Surfaces the capsule moves along or away from do not block it (else a walker on a floor could not walk).
constexpr float kApproach = -1e-4f;
// How far from vertical a shape's axis may be for the exact sweeps.
constexpr float kUpright = 1.0f - 1e-5f;

enum class Pass { Up, Across, Down };

/// What blocks a character: everything but itself, triggers and layers the collision matrix keeps apart.
struct BlockerFilter {
    const PhysicsWorld::Impl& world;
    const btCollisionObject& self;
    LayerMask blockers;

    bool Accepts(const btCollisionObject& object) const {
        if (&object == &self) return false;
        const Body& body = world.BodyOf(&object);
        return !body.trigger && blockers.Contains(body.layer);
    }
};

struct GatherCallback : btBroadphaseAabbCallback {
    GatherCallback(const BlockerFilter& filter, std::vector<const btCollisionObject*>& found)
        : filter(filter), found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter.Accepts(*object)) found.push_back(object);
        return true;
    }
    const BlockerFilter& filter;
    std::vector<const btCollisionObject*>& found;
};

/// Bullet's sweep against one body, keeping only surfaces the capsule moves into.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (!normalInWorldSpace) {
            result.m_hitNormalLocal =
                result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        }
        if (result.m_hitNormalLocal.dot(direction) > kApproach) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

    btVector3 direction;
};

struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
    ProbeCallback(const BlockerFilter& filter, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    const BlockerFilter& filter;
};

/// Where a sweep met a blocker: how far the capsule got, the blocker's unit normal facing the capsule
/// and the point where they touch.
struct SweepHit {
    float distance = 0.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};
    btVector3 point{0.0f, 0.0f, 0.0f};
};

/// The character's upright capsule swept through the bodies gathered near its move.
class Sweeper {
  public:
    Sweeper(const PhysicsWorld::Impl& world, const Body& body,
            const std::vector<const btCollisionObject*>& nearby)
        : filter_{world, *body.object, world.matrix.CollidesWith(body.layer)},
          capsule_(static_cast<const btCapsuleShape&>(*body.shape)),
          radius_(capsule_.getRadius()),
          halfHeight_(capsule_.getHalfHeight()),
          nearby_(nearby) {}

    const BlockerFilter& filter() const { return filter_; }

    /// The nearest blocker the capsule centred at `from` meets within `length` along unit `direction`.
    bool Sweep(const btVector3& from, const btVector3& direction, float length, SweepHit& hit) const {
        const btVector3 extent(radius_, halfHeight_ + radius_, radius_);
        const btVector3 to = from + direction * length;
        btVector3 low = from;
        low.setMin(to);
        btVector3 high = from;
        high.setMax(to);
        low -= extent;
        high += extent;
        bool found = false;
        hit.distance = length;
        for (const btCollisionObject* object : nearby_) {
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            SweepHit candidate;
            if (SweepOne(*object, from, direction, hit.distance, candidate) &&
                candidate.distance <= hit.distance) {
                hit = candidate;
                found = true;
            }
        }
        return found;
    }

  private:
    bool SweepOne(const btCollisionObject& object, const btVector3& from, const btVector3& direction,
                  float length, SweepHit& hit) const {
        const btTransform& transform = object.getWorldTransform();
        const btCollisionShape& shape = *object.getCollisionShape();
        const btMatrix3x3& basis = transform.getBasis();
        switch (shape.getShapeType()) {
            case EMPTY_SHAPE_PROXYTYPE:
                return false;
            case SPHERE_SHAPE_PROXYTYPE:
                return SweepUpright(transform.getOrigin(), 0.0f,
                                    static_cast<const btSphereShape&>(shape).getRadius(), from, direction,
                                    length, hit);
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                if (std::abs(basis.getColumn(capsule.getUpAxis()).y()) < kUpright) break;
                return SweepUpright(transform.getOrigin(), capsule.getHalfHeight(), capsule.getRadius(), from,
                                    direction, length, hit);
            }
            case BOX_SHAPE_PROXYTYPE:
                if (std::abs(basis.getColumn(1).y()) < kUpright) break;
                return SweepUprightBox(transform,
                                       static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from,
                                       direction, length, hit);
            default:
                break;
        }
        return SweepGeneral(object, from, direction, length, hit);
    }

    /// Against a ball or an upright capsule (core ±coreHalf about `centre`): both cores are upright, so
    /// the sweep is a ray from the blocker's centre, moving back along the sweep, against one capsule
    /// around the character's centre with the two lengths and radii summed.
    bool SweepUpright(const btVector3& centre, float coreHalf, float blockerRadius, const btVector3& from,
                      const btVector3& direction, float length, SweepHit& hit) const {
        const float half = halfHeight_ + coreHalf;
        const float reach = radius_ + blockerRadius;
        const btVector3 offset = centre - from;
        const btVector3 core(0.0f, std::clamp(offset.y(), -half, half), 0.0f);
        const btVector3 apart = offset - core;
        if (apart.length2() <= reach * reach) {
            // Already touching: blocked at once when moving into the blocker.
            hit.normal = apart.length2() > 1e-12f ? -apart.normalized() : -direction;
            hit.distance = 0.0f;
        } else {
            ShapeHit ray;
            if (!RayCapsule(offset, -direction, 1, half, reach, length, ray)) return false;
            hit.normal = -ray.normal;
            hit.distance = ray.distance;
        }
        if (direction.dot(hit.normal) > kApproach) return false;
        const btVector3 centreAtHit = from + direction * hit.distance;
        const float along = std::clamp(centre.y() - centreAtHit.y(), -halfHeight_, halfHeight_);
        hit.point = centreAtHit + btVector3(0.0f, along, 0.0f) - hit.normal * radius_;
        return true;
    }

    /// Against a box turned only about the vertical: in the box's frame the sweep is a ray from the
    /// capsule's centre against the box grown by the capsule's core height and rounded by its radius.
    bool SweepUprightBox(const btTransform& box, const btVector3& half, const btVector3& from,
                         const btVector3& direction, float length, SweepHit& hit) const {
        const btMatrix3x3& basis = box.getBasis();
        const btVector3 origin = (from - box.getOrigin()) * basis;  // into the box's axes
        const btVector3 localDirection = direction * basis;
        const btVector3 grown(half.x(), half.y() + halfHeight_, half.z());
        const btVector3 nearest(std::clamp(origin.x(), -grown.x(), grown.x()),
                                std::clamp(origin.y(), -grown.y(), grown.y()),
                                std::clamp(origin.z(), -grown.z(), grown.z()));
        const btVector3 apart = origin - nearest;
        btVector3 normal;
        if (apart.length2() <= radius_ * radius_) {
            // Already touching: blocked at once when moving into the box.
            if (apart.length2() > 1e-12f) {
                normal = apart.normalized();
            } else {
                const btVector3 depth = grown - origin.absolute();
                const int axis = depth.minAxis();
                normal.setZero();
                normal[axis] = origin[axis] < 0.0f ? -1.0f : 1.0f;
            }
            hit.distance = 0.0f;
        } else {
            ShapeHit ray;
            if (!RayRoundedBox(origin, localDirection, grown, radius_, length, ray)) return false;
            normal = ray.normal;
            hit.distance = ray.distance;
        }
        if (localDirection.dot(normal) > kApproach) return false;
        const btVector3 centre = origin + localDirection * hit.distance;
        const btVector3 contact(std::clamp(centre.x(), -half.x(), half.x()),
                                std::clamp(centre.y(), -half.y(), half.y()),
                                std::clamp(centre.z(), -half.z(), half.z()));
        hit.normal = basis * normal;
        hit.point = box * contact;
        return true;
    }

    bool SweepGeneral(const btCollisionObject& object, const btVector3& from, const btVector3& direction,
                      float length, SweepHit& hit) const {
        const btTransform start(btQuaternion::getIdentity(), from);
        const btTransform end(btQuaternion::getIdentity(), from + direction * length);
        SweepCallback sweep(start.getOrigin(), end.getOrigin());
        btCollisionWorld::objectQuerySingle(&capsule_, start, end, const_cast<btCollisionObject*>(&object),
                                            object.getCollisionShape(), object.getWorldTransform(), sweep,
                                            0.0f);
        if (!sweep.hasHit()) return false;
        hit.distance = sweep.m_closestHitFraction * length;
        hit.normal = sweep.m_hitNormalWorld.normalized();
        hit.point = sweep.m_hitPointWorld;
        return true;
    }

    BlockerFilter filter_;
    const btCapsuleShape& capsule_;
    float radius_;
    float halfHeight_;
    const std::vector<const btCollisionObject*>& nearby_;
};

/// True when a contact on the capsule's round bottom lies on the edge of walkable ground (the top of a
/// step or a ledge) no higher than `highestFoothold`: the contact normal is steep there, the surface just
/// beyond the edge is not.
bool IsWalkableEdge(const PhysicsWorld::Impl& world, const BlockerFilter& filter, const btVector3& contact,
                    const btVector3& capsuleCentre, float walkableNormalY, float highestFoothold) {
    constexpr float kReach = 0.02f;
    if (contact.y() > highestFoothold) return false;
    btVector3 outwards = contact - capsuleCentre;
    outwards.setY(0.0f);
    if (outwards.length2() < 1e-8f) return false;
    const btVector3 probe = contact + outwards.normalized() * kReach;
    const btVector3 from = probe + btVector3(0.0f, kReach * 2.0f, 0.0f);
    const btVector3 to = probe - btVector3(0.0f, kReach * 2.0f, 0.0f);
    ProbeCallback ray(filter, from, to);
    world.world->rayTest(from, to, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= walkableNormalY;
}

CollisionFlags Classify(const btVector3& normal, float walkableNormalY) {
    if (normal.y() >= walkableNormalY) return kCollidedBelow;
    if (normal.y() <= -walkableNormalY) return kCollidedAbove;
    return kCollidedSides;
}

/// What a pass met.
struct Touches {
    uint8_t flags = kCollidedNone;
    /// Height of the lowest point where something blocked the walker from the side.
    float lowestSideContact = std::numeric_limits<float>::infinity();
};

/// Moves `position` by `motion` until something blocks it, sliding along what it meets. The down pass
/// stands on edges of walkable ground up to `highestFoothold` (the top of a step it may climb).
void Slide(const PhysicsWorld::Impl& world, const CharacterState& character, const Sweeper& sweeper,
           btVector3& position, btVector3 motion, Pass pass, float highestFoothold, Touches& touches) {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = motion.length();
        if (length < kMinMove) return;
        const btVector3 direction = motion / length;
        // The sweep reaches one skin width further, so that a surface the move ends against counts as
        // touched (and the ground as ground) instead of flickering in and out.
        SweepHit hit;
        if (!sweeper.Sweep(position, direction, length + character.skinWidth, hit)) {
            position += motion;
            return;
        }

        btVector3 normal = hit.normal;
        // Stop short by what keeps the skin width between capsule and surface, measured along the normal.
        const float approach = std::max(-direction.dot(normal), 0.2f);
        const float travel = std::clamp(hit.distance - character.skinWidth / approach, 0.0f, length);
        position += direction * travel;
        CollisionFlags touched = Classify(normal, character.walkableNormalY);
        if (pass == Pass::Down && touched == kCollidedSides &&
            IsWalkableEdge(world, sweeper.filter(), hit.point, position, character.walkableNormalY,
                           highestFoothold)) {
            touched = kCollidedBelow;
        }
        touches.flags |= touched;
        if (touched == kCollidedSides)
            touches.lowestSideContact = std::min(touches.lowestSideContact, hit.point.y());
        // Rising into something ends the rise; coming down on walkable ground ends the fall.
        if (pass == Pass::Up || (pass == Pass::Down && touched == kCollidedBelow)) return;
        if (pass == Pass::Across && touched != kCollidedBelow) {
            // Too steep to walk: slide along it as along a wall, never up it.
            normal.setY(0.0f);
            if (normal.length2() < 1e-8f) return;
            normal.normalize();
        }
        const btVector3 remaining = direction * (length - travel);
        motion = remaining - normal * remaining.dot(normal);
    }
}

struct MoveResult {
    btVector3 position;
    Touches touches;
    bool landed = false;  // the down pass ended on walkable ground
};

/// One move in its three passes, lifted by `stepUp` for the rise and lowered by as much for the fall.
MoveResult Move(const PhysicsWorld::Impl& world, const CharacterState& character, const Sweeper& sweeper,
                const btVector3& start, Vec3 motion, float stepUp) {
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    const float highestFoothold = start.y() - character.height * 0.5f + rise + character.stepOffset;
    MoveResult result;
    result.position = start;

    // The step offset's lift is no move of the caller's: what it bumps into is not reported.
    Touches rising;
    Slide(world, character, sweeper, result.position, btVector3(0.0f, rise + stepUp, 0.0f), Pass::Up,
          highestFoothold, rising);
    if (rise > 0.0f) result.touches.flags |= rising.flags;
    const float stepped = std::max(result.position.y() - start.y() - rise, 0.0f);
    Slide(world, character, sweeper, result.position, btVector3(motion.x, 0.0f, motion.z), Pass::Across,
          highestFoothold, result.touches);
    Touches falling;
    Slide(world, character, sweeper, result.position, btVector3(0.0f, -(fall + stepped), 0.0f), Pass::Down,
          highestFoothold, falling);
    result.touches.flags |= falling.flags;
    result.landed = (falling.flags & kCollidedBelow) != 0;
    return result;
}

}  // namespace

CollisionFlags PhysicsWorld::MoveCharacter(BodyId id, Vec3 motion, float deltaTime) {
    Body* body = impl_->Find(id);
    if (!body || !body->character || !body->enabled) return kCollidedNone;
    CharacterState& character = *body->character;
    btRigidBody& object = *body->object;
    const btVector3 start = object.getWorldTransform().getOrigin();

    // Every body the move could reach, the step lift and the skin included.
    const float reach = glm::length(motion) + character.stepOffset + character.skinWidth + 0.01f;
    const btVector3 extent = btVector3(character.radius, character.height * 0.5f, character.radius) +
                             btVector3(reach, reach, reach);
    const BlockerFilter filter{*impl_, object, impl_->matrix.CollidesWith(body->layer)};
    impl_->nearby.clear();
    GatherCallback gather(filter, impl_->nearby);
    impl_->broadphase->aabbTest(start - extent, start + extent, gather);
    const Sweeper sweeper(*impl_, *body, impl_->nearby);

    MoveResult result = Move(*impl_, character, sweeper, start, motion, 0.0f);
    // Blocked low down while walking on the ground: try again lifted by the step offset, and keep that
    // move when it gets further and ends on ground (the walker has climbed a step).
    const bool walking =
        character.grounded && (motion.x * motion.x + motion.z * motion.z) > kMinMove * kMinMove;
    const float feet = start.y() - character.height * 0.5f;
    if (walking && result.touches.lowestSideContact <= feet + character.stepOffset) {
        const MoveResult stepped = Move(*impl_, character, sweeper, start, motion, character.stepOffset);
        auto progress = [&](const MoveResult& r) {
            const btVector3 moved = r.position - start;
            return moved.x() * moved.x() + moved.z() * moved.z();
        };
        if (stepped.landed && progress(stepped) > progress(result) + kMinMove * kMinMove) result = stepped;
    }

    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), result.position));
    impl_->world->updateSingleAabb(&object);
    character.flags = static_cast<CollisionFlags>(result.touches.flags);
    character.grounded = (character.flags & kCollidedBelow) != 0;
    character.velocity = deltaTime > 0.0f ? ToVec3(result.position - start) / deltaTime : kVec3Zero;
    return character.flags;
}

bool PhysicsWorld::IsGrounded(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->character && body->character->grounded;
}

Vec3 PhysicsWorld::CharacterVelocity(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->character ? body->character->velocity : kVec3Zero;
}

CollisionFlags PhysicsWorld::LastCollisionFlags(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->character ? body->character->flags : kCollidedNone;
}

}  // namespace ls

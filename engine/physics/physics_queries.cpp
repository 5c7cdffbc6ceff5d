// Ray, line and sphere queries of the physics world.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_casts.h"
#include "engine/physics/world_impl.h"

namespace ls {

namespace {

/// Which bodies a query looks at.
struct QueryFilter {
    const PhysicsWorld::Impl& world;
    LayerMask mask;
    TriggerQuery triggers;

    bool Accepts(const btCollisionObject& object) const {
        const Body& body = world.BodyOf(&object);
        // A layer outside 0-31 is in no mask, so a body with one is not accepted. Triggers are
        // dropped only when the query asks to ignore them.
        return mask.Contains(body.layer) && !(body.trigger && triggers == TriggerQuery::Ignore);
    }
    // Bullet stores the collision object as the proxy's client pointer, which lets the filter run
    // on broadphase entries.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        return Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

/// A ray cut to the part that can meet a body: casts without end stop past the last body of the world,
/// which keeps distances along it precise.
struct Ray {
    // The caller's origin, not moved up to where the ray enters the world's bounds, so distances
    // count from the origin.
    btVector3 from;
    btVector3 direction;  // unit length
    float length = 0.0f;
};

// Cuts the ray against the box around all bodies, one axis at a time. Returns false, leaving `ray`
// unset, for a direction with no length, a maxDistance that is not positive, or a ray that misses
// the box.
bool MakeRay(const PhysicsWorld::Impl& world, Vec3 origin, Vec3 direction, float maxDistance, Ray& ray) {
    const float directionLength = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well.
    if (!(directionLength > 1e-6f) || !(maxDistance > 0.0f)) return false;
    const Vec3 unit = direction / directionLength;

    btVector3 boundsMin;
    btVector3 boundsMax;
    world.broadphase->getBroadphaseAabb(boundsMin, boundsMax);
    // A metre of slack on each side keeps the cut clear of bodies at the very edge of the bounds.
    const Vec3 low = ToVec3(boundsMin) - 1.0f;
    const Vec3 high = ToVec3(boundsMax) + 1.0f;
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them: it lies between them all along
        // or misses the box, and dividing by the tiny component would be useless.
        if (std::abs(unit[axis]) < 1e-9f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
            continue;
        }
        // Distances at which the ray crosses the two faces. From x = -5 along +X with bounds -11
        // to 11 they are -6 and 16, so enter stays 0 and exit becomes at most 16. A negative
        // direction swaps their order.
        float t0 = (low[axis] - origin[axis]) / unit[axis];
        float t1 = (high[axis] - origin[axis]) / unit[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit) return false;

    ray.from = ToBt(origin);
    ray.direction = ToBt(unit);
    // Finite even for kInfiniteDistance, because a unit direction has at least one axis that is
    // not skipped above. Fractions of the ray and the pruning in WalkRay depend on that.
    ray.length = exit;
    return true;
}

/// The nearest hit of the ray on one body by Bullet's general tests (meshes, hulls, compounds).
struct SingleBodyCallback : btCollisionWorld::RayResultCallback {
    // Starting from the limit instead of 1 makes Bullet pass over hits farther away than that.
    explicit SingleBodyCallback(float limitFraction) { m_closestHitFraction = limitFraction; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // hasHit() tests this pointer, so it must be set for the hit to count.
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Returning the hit's fraction makes Bullet look only for nearer hits from here on.
        return result.m_hitFraction;
    }
    btVector3 normal;
};

/// Where the ray (in the shape's own frame) first meets `shape` within `limit` metres. `world` is the
/// shape's world frame, for Bullet's general test of meshes and hulls.
bool RayShape(const Ray& ray, const btVector3& localOrigin, const btVector3& localDirection,
              const btCollisionObject& object, const btCollisionShape& shape, const btTransform& world,
              float limit, ShapeHit& hit) {
    // Spheres, boxes and capsules get direct tests in the shape's own frame; a compound recurses
    // into its children, and other shapes go through Bullet's ray test. In each case the normal
    // comes back in the shape's frame.
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(localOrigin, localDirection, btVector3(0.0f, 0.0f, 0.0f),
                             static_cast<const btSphereShape&>(shape).getRadius(), limit, hit);
        case BOX_SHAPE_PROXYTYPE:
            // Bullet keeps box extents shrunk by the collision margin, so the margin is added back
            // to get the true faces.
            return RayBox(localOrigin, localDirection,
                          static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), limit, hit);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // Bullet's half height covers the straight part only, without the round caps.
            return RayCapsule(localOrigin, localDirection, capsule.getUpAxis(), capsule.getHalfHeight(),
                              capsule.getRadius(), limit, hit);
        }
        case EMPTY_SHAPE_PROXYTYPE:
            return false;
        case COMPOUND_SHAPE_PROXYTYPE: {
            // Each child in its own frame, nearest first: the hit names the child.
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool found = false;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const btTransform& child = compound.getChildTransform(i);
                const btMatrix3x3& basis = child.getBasis();
                ShapeHit childHit;
                // A vector times a rotation matrix applies the inverse rotation, which takes the
                // ray into the child's axes. `world * child` carries the child's world frame along
                // for the default case, which casts the world-space ray.
                if (!RayShape(ray, (localOrigin - child.getOrigin()) * basis, localDirection * basis, object,
                              *compound.getChildShape(i), world * child, limit, childHit)) {
                    continue;
                }
                hit.distance = childHit.distance;
                hit.normal = basis * childHit.normal;
                // Set at each level, so with nested compounds the outermost child's index is the
                // one that remains.
                hit.part = i;
                // Later children can only win by being nearer: after a hit at 4 metres the next
                // child is searched up to 4, and a hit at 2.5 replaces the first.
                limit = childHit.distance;
                found = true;
            }
            return found;
        }
        default: {
            const btTransform from(btQuaternion::getIdentity(), ray.from);
            const btTransform to(btQuaternion::getIdentity(), ray.from + ray.direction * ray.length);
            // Bullet measures along the segment in fractions: a limit of 5 metres on a 20 metre
            // ray is 0.25, and a hit at fraction 0.1 lies at 2 metres.
            SingleBodyCallback callback(limit / ray.length);
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape, world,
                                            callback);
            if (!callback.hasHit()) return false;
            hit.distance = callback.m_closestHitFraction * ray.length;
            // Into the shape's frame, as the exact tests give it.
            hit.normal = callback.normal * world.getBasis();
            return true;
        }
    }
}

/// Where the ray first meets `object` within `limit` metres.
bool RayBody(const Ray& ray, const btCollisionObject& object, float limit, ShapeHit& hit) {
    const btTransform& transform = object.getWorldTransform();
    const btMatrix3x3& basis = transform.getBasis();
    // A body's transform only turns and shifts, so lengths are the same in both frames and the
    // distance found needs no conversion. Only the normal is turned back to world axes below.
    const btVector3 localOrigin = (ray.from - transform.getOrigin()) * basis;  // into the body's axes
    const btVector3 localDirection = ray.direction * basis;
    if (!RayShape(ray, localOrigin, localDirection, object, *object.getCollisionShape(), transform, limit,
                  hit))
        return false;
    hit.normal = basis * hit.normal;
    return true;
}

/// Walks the broadphase trees along the ray, nearer branches first, skipping every branch that starts
/// beyond `limit`; `visit(object, limit)` may shorten the limit (a closest-hit search does).
template <class Visit>
void WalkRay(const PhysicsWorld::Impl& world, const Ray& ray, float limit, Visit&& visit) {
    btVector3 inverse;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        // A component near zero is replaced by a tiny one of the same sign, keeping the inverse
        // finite. With an infinite inverse, a ray starting in the plane of a box face would
        // multiply zero by infinity and get NaN.
        inverse[axis] = 1.0f / (std::abs(d) < 1e-20f ? std::copysign(1e-20f, d) : d);
    }
    // Distance at which the ray enters a box: 0 when it starts inside, infinity when it misses or
    // the box lies behind. Spans of 2 to 6, 1 to 5 and -3 to 9 on the axes give enter 2 and exit
    // 5, so 2; with 7 to 8 on the second axis, enter 7 exceeds exit 6 and the box is missed.
    auto entry = [&](const btDbvtVolume& box) {
        const btVector3 t0 = (box.Mins() - ray.from) * inverse;
        const btVector3 t1 = (box.Maxs() - ray.from) * inverse;
        const float enter =
            std::max({std::min(t0.x(), t1.x()), std::min(t0.y(), t1.y()), std::min(t0.z(), t1.z()), 0.0f});
        const float exit =
            std::min({std::max(t0.x(), t1.x()), std::max(t0.y(), t1.y()), std::max(t0.z(), t1.z())});
        return enter <= exit ? enter : std::numeric_limits<float>::infinity();
    };

    // The stack belongs to the world and is reused to save an allocation per query. A visitor must
    // therefore not start another ray query on the same world, and two such queries must not run
    // at once.
    std::vector<const btDbvtNode*>& stack = world.rayStack;
    // The broadphase keeps moving and resting bodies in separate trees. The limit carries over, so
    // a hit in the first tree also prunes the second.
    for (const btDbvt& tree : world.broadphase->m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            // Tested again on leaving the stack, because a hit found since the push may have
            // shortened the limit.
            if (entry(node->volume) > limit) continue;
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                // The leaf's volume is only a bounding box, so the visitor does the exact test.
                // The limit goes in by reference, which is how a hit shortens the rest of the
                // walk.
                visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject), limit);
                continue;
            }
            // A missed child has an entry distance of infinity, which is never within the finite
            // limit, so it is not pushed.
            const float near0 = entry(node->childs[0]->volume);
            const float near1 = entry(node->childs[1]->volume);
            // Push the farther child first so that the nearer one is searched first.
            if (near0 <= near1) {
                if (near1 <= limit) stack.push_back(node->childs[1]);
                if (near0 <= limit) stack.push_back(node->childs[0]);
            } else {
                if (near0 <= limit) stack.push_back(node->childs[0]);
                if (near1 <= limit) stack.push_back(node->childs[1]);
            }
        }
    }
}

RayHit MakeHit(const PhysicsWorld::Impl& world, const Ray& ray, const btCollisionObject& object,
               const ShapeHit& shapeHit) {
    RayHit hit;
    hit.distance = shapeHit.distance;
    hit.point = ToVec3(ray.from + ray.direction * shapeHit.distance);
    // Triangle meshes are hit from both sides; the normal faces the ray either way.
    btVector3 normal = shapeHit.normal.length2() > 0.0f ? shapeHit.normal.normalized() : -ray.direction;
    // A normal pointing along the ray belongs to a face hit from behind and is turned round.
    if (normal.dot(ray.direction) > 0.0f) normal = -normal;
    hit.normal = ToVec3(normal);
    hit.body = world.IdOf(&object);
    hit.part = shapeHit.part;
    return hit;
}

struct SphereOverlapCallback : btCollisionWorld::ContactResultCallback {
    SphereOverlapCallback(const btCollisionObject& probe, QueryFilter filter, std::vector<BodyId>& bodies)
        : probe(probe), filter(filter), bodies(bodies) {}

    // Filters before the contact test, so shapes of unwanted bodies are not tested at all.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) override {
        // Bullet also reports points where the shapes are still slightly apart, within its contact
        // margin; those have a positive distance and do not count. Exactly touching, at 0, does.
        if (point.getDistance() > 0.0f) return 0.0f;
        // The probe can arrive as either of the two objects, so the other body is found by
        // comparing addresses.
        const btCollisionObject* other = wrapper0->getCollisionObject() == &probe
                                             ? wrapper1->getCollisionObject()
                                             : wrapper0->getCollisionObject();
        const BodyId body = filter.world.IdOf(other);
        // One body can yield several contact points, as with a mesh or compound, but is listed
        // once.
        if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
        return 0.0f;
    }

    const btCollisionObject& probe;
    QueryFilter filter;
    std::vector<BodyId>& bodies;
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerMask mask,
                           TriggerQuery triggers) const {
    Ray ray;
    if (!MakeRay(*impl_, origin, direction, maxDistance, ray)) return false;
    const QueryFilter filter{*impl_, mask, triggers};
    const btCollisionObject* nearest = nullptr;
    ShapeHit nearestHit;
    WalkRay(*impl_, ray, ray.length, [&](const btCollisionObject& object, float& limit) {
        ShapeHit shapeHit;
        // The filter goes first because it is cheaper than the shape test. RayBody accepts only
        // hits within the limit, so each accepted body replaces the one before it.
        if (!filter.Accepts(object) || !RayBody(ray, object, limit, shapeHit)) return;
        nearest = &object;
        nearestHit = shapeHit;
        limit = shapeHit.distance;
    });
    if (!nearest) return false;
    // Written only after a hit is certain, so a miss leaves the caller's `hit` as it was.
    hit = MakeHit(*impl_, ray, *nearest, nearestHit);
    return true;
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RayHit>& hits, float maxDistance,
                             LayerMask mask, TriggerQuery triggers) const {
    hits.clear();
    Ray ray;
    if (!MakeRay(*impl_, origin, direction, maxDistance, ray)) return 0;
    const QueryFilter filter{*impl_, mask, triggers};
    // The limit is never shortened here, so bodies behind others are found as well. Hits come in
    // tree order, which is only roughly by distance.
    WalkRay(*impl_, ray, ray.length, [&](const btCollisionObject& object, float& limit) {
        ShapeHit shapeHit;
        if (filter.Accepts(object) && RayBody(ray, object, limit, shapeHit)) {
            hits.push_back(MakeHit(*impl_, ray, object, shapeHit));
        }
    });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::Linecast(Vec3 start, Vec3 end, RayHit& hit, LayerMask mask, TriggerQuery triggers) const {
    // The ray ends exactly at `end`: from (0, 0, 0) to (3, 0, 4) it is 5 metres long. Equal points
    // give a direction without length, which MakeRay refuses, so the result is false.
    return Raycast(start, end - start, hit, glm::length(end - start), mask, triggers);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<BodyId>& bodies, LayerMask mask,
                                TriggerQuery triggers) const {
    bodies.clear();
    // Refuses NaN as well as negative radii. Zero passes and is raised to 0.1 millimetres below,
    // so it works as a test of a single point.
    if (!(radius >= 0.0f)) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereOverlapCallback callback(probe, QueryFilter{*impl_, mask, triggers}, bodies);
    // The probe is not added to the world, so it and its shape need to live only for this call,
    // and the callback collects into `bodies` meanwhile.
    impl_->world->contactTest(&probe, callback);
    return static_cast<int>(bodies.size());
}

}  // namespace ls

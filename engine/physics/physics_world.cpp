/*
 * Wraps a Bullet dynamics world behind generation-checked body ids. Each body lives in a slot that
 * owns its Bullet object, its shape and the settings last asked for; setters store the setting
 * first, then push it into Bullet through ApplySettings, or through Reinsert where the change also
 * affects which pairs may form. Step damps velocities, runs one Bullet step and lets FindTouches
 * compare the contacts with those of the step before, so that ContactEvents lists only touches
 * that began. Moves may leave their bounds stale to save work; RefreshStaleBounds must then run
 * before anything relies on the broadphase. Calls with a stale id do nothing or return a neutral
 * value.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/physics/world_impl.h"

namespace ls {

namespace {

// Bullet's own defaults (0.8 m/s, 1 rad/s) put slowly rolling or sliding bodies to sleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Hull shapes grow by their margin; keep it small so hulls look as big as the mesh.
constexpr float kHullMargin = 0.005f;
// Floor for radii and half extents, so a size of zero still gives Bullet a shape with some volume.
constexpr float kMinSize = 1e-4f;

// Turns three freeze bits into a factor per axis: 0 for frozen, 1 for free. Position axes start at
// bit 0 and rotation axes at bit 3, so freeze = 18 (bits 1 and 4) gives (1, 0, 1) for both the
// linear and the angular factor.
btVector3 AxisFactors(uint8_t freeze, int firstBit) {
    auto factor = [&](int bit) { return (freeze & (1 << (firstBit + bit))) ? 0.0f : 1.0f; };
    return btVector3(factor(0), factor(1), factor(2));
}

// Zero is refused because Bullet reads mass 0 as immovable; the isfinite test also keeps out NaN
// and infinity, which would spread into every velocity the solver computes from them.
bool IsUsableMass(float mass) { return std::isfinite(mass) && mass > 0.0f; }

}  // namespace

// Half extents run from the centre to a face: a box 2 wide, 1 high and 1 deep takes (1, 0.5, 0.5).
ShapeDesc ShapeDesc::Box(Vec3 halfExtents) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    return s;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}

// `height` is the whole length with both round ends, since MakeShape subtracts two radii to get
// the straight part.
ShapeDesc ShapeDesc::Capsule(float radius, float height, Axis axis) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

// `convex` false is only a wish: MakeShape still builds a hull when the body is dynamic.
ShapeDesc ShapeDesc::Mesh(MeshId mesh, bool convex) {
    ShapeDesc s;
    s.type = ShapeType::Mesh;
    s.mesh = mesh;
    s.convex = convex;
    return s;
}

// The sort is stable, so hits at the same distance keep the order they came in.
void SortByDistance(std::span<RayHit> hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
}

// --- Pair filtering ---------------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Body& a = world_.BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Body& b = world_.BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // The layer matrix comes first and overrules everything below, for triggers and solids alike.
    if (!world_.matrix.Collides(a.layer, b.layer)) return false;
    if (a.trigger && b.trigger) return false;
    if (a.trigger || b.trigger) {
        // Parts of one family do not set off their own trigger. Family 0 means no family, so two
        // bodies with 0 are not treated as related.
        if (a.family != 0 && a.family == b.family) return false;
        // A character's own trigger capsule (a trigger over solids of its family) is found by queries;
        // it never pairs with another character's limbs, which only rays and trigger volumes need.
        const Body& trigger = a.trigger ? a : b;
        const Body& solid = a.trigger ? b : a;
        // Example: a solid of family 7 meets a trigger of family 9. If family 9 also has solids,
        // the pair is dropped; if the trigger is the only thing in its family, or has family 0, it
        // goes on to the type test.
        if (solid.family != 0 && world_.CarriesSolids(trigger)) return false;
        // A trigger pairs with kinematic bodies too, which solids among themselves do not; only
        // static against static is left out, as neither can move into the other.
        return a.type != BodyType::Static || b.type != BodyType::Static;
    }
    // Solids need at least one dynamic side. Two kinematic bodies, such as two characters,
    // therefore never get a Bullet contact, and no collision event comes from them.
    return a.type == BodyType::Dynamic || b.type == BodyType::Dynamic;
}

// --- World ------------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
    // The filter is asked when a pair is about to form, not again while the pair exists. That is
    // why a change of layer, family, trigger flag or matrix has to go through Reinsert, which
    // drops the body's pairs.
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    // New pairs are looked for once a step, tree against tree, not at every move of a body: a crowd of
    // characters moves hundreds of colliders a frame.
    broadphase->m_deferedcollide = true;
    world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Room for the bodies near one character's move and for the touches of a step in a crowd, so a new
    // high-water mark in a long game (runners crossing in a way not seen before) does not allocate.
    nearby.reserve(kNearbyRoom);
    touches.reserve(kTouchRoom);
    previousTouches.reserve(kTouchRoom);
    events.reserve(kTouchRoom);
    // Resting and static bodies keep their bounds; SetTransform refreshes a moved body's at once.
    world->setForceUpdateAllAabbs(false);
}

// Keeps the number of live solids per family, disabled ones included. Call it with -1 while the
// body still has its old trigger flag and family, and with +1 after the change; the other order
// would lower the wrong family's count. Entries that reach zero are erased, because CarriesSolids
// only tests whether the key is there.
void PhysicsWorld::Impl::CountFamilySolid(const Body& body, int change) {
    if (body.trigger || body.family == 0) return;
    int& count = familySolids[body.family];
    count += change;
    if (count <= 0) familySolids.erase(body.family);
}

bool PhysicsWorld::Impl::CarriesSolids(const Body& trigger) const {
    return trigger.family != 0 && familySolids.contains(trigger.family);
}

// Constraints leave before bodies because they refer to them. Only what is in the world at the
// moment is removed: disabled bodies and joints kept out of it were never added or are already
// gone.
PhysicsWorld::Impl::~Impl() {
    for (JointSlot& joint : joints) {
        if (joint.alive && joint.inWorld) world->removeConstraint(joint.constraint.get());
    }
    for (Body& body : bodies) {
        if (body.alive && body.enabled) world->removeRigidBody(body.object.get());
    }
}

// Resolves an id to its slot. Index 0 never names a body, and the generation must match: after
// slot 3 is destroyed and reused, the old id {3, 1} fails against generation 2 instead of reaching
// the new body.
Body* PhysicsWorld::Impl::Find(BodyId id) {
    if (id.index == 0 || id.index >= bodies.size()) return nullptr;
    Body& body = bodies[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
}

const Body* PhysicsWorld::Impl::Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }

// Builds one Bullet shape and ignores `desc.center`, which the callers apply by placing the shape
// inside a compound. Negative sizes count as their absolute value, and the result is never null:
// what cannot be built becomes an empty shape.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const ShapeDesc& desc, BodyType type) const {
    std::unique_ptr<btCollisionShape> made;
    const float radius = std::max(std::abs(desc.radius), kMinSize);
    switch (desc.type) {
        case ShapeType::None:
            made = std::make_unique<btEmptyShape>();
            break;
        case ShapeType::Box:
            made = std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(desc.halfExtents), kMinSize)));
            break;
        case ShapeType::Sphere:
            made = std::make_unique<btSphereShape>(radius);
            break;
        case ShapeType::Capsule: {
            // Bullet wants the length between the centres of the two caps. Height 2 with radius
            // 0.5 gives 1; height 1 with radius 0.5 gives 0, and the capsule turns into a sphere.
            const float cylinder = std::abs(desc.height) - 2.0f * radius;
            if (cylinder <= 0.0f) {
                made = std::make_unique<btSphereShape>(radius);
            } else if (desc.axis == Axis::X) {
                made = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (desc.axis == Axis::Z) {
                made = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                made = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
        case ShapeType::Mesh: {
            // Mesh ids count from 1, so id 1 is meshes[0] and an unset id can be told from the
            // first mesh.
            const CollisionMeshData* mesh =
                desc.mesh && desc.mesh.index <= meshes.size() ? meshes[desc.mesh.index - 1].get() : nullptr;
            if (!mesh) {
                Log("Physics: a mesh shape names no registered mesh; the body has no shape");
                made = std::make_unique<btEmptyShape>();
            } else if (desc.convex || type == BodyType::Dynamic) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Vertices are stored flat, three numbers each. The scale is baked into the hull's
                // points here, while the triangle mesh below keeps the shared data and scales it
                // in a wrapper.
                for (size_t i = 0; i + 2 < mesh->vertices.size(); i += 3) {
                    hull->addPoint(
                        btVector3(mesh->vertices[i], mesh->vertices[i + 1], mesh->vertices[i + 2]) *
                            ToBt(desc.meshScale),
                        false);
                }
                // The points were added without updating the bounds, to avoid doing so once per
                // point; this single call makes up for it.
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);
                made = std::move(hull);
            } else {
                // The wrapper only points at the registered mesh shape, so many bodies with
                // different scales share one triangle tree, and the mesh has to outlive them.
                made =
                    std::make_unique<btScaledBvhTriangleMeshShape>(mesh->shape.get(), ToBt(desc.meshScale));
            }
            break;
        }
    }
    return made;
}

// Replaces everything the body's shape is made of. A body that already has a Bullet object must be
// out of the world here and get the new pointer through ReplaceShape afterwards, because its
// object still points at the shape destroyed on the next line.
void PhysicsWorld::Impl::BuildShape(Body& body, const ShapeDesc& desc) {
    body.shape.reset();
    body.parts.clear();
    body.partUserData.clear();
    body.inner = MakeShape(desc, body.type);
    // With no offset the shape is used directly and `inner` ends up empty; a compound is only paid
    // for when the centre is moved.
    if (desc.center == kVec3Zero) {
        body.shape = std::move(body.inner);
        return;
    }
    // The compound does not own its child, so `inner` keeps it alive. The `false` leaves out
    // Bullet's tree over the children, which one child does not need.
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(desc.center)), body.inner.get());
    body.shape = std::move(compound);
}

// Pushes all stored settings into the Bullet object; safe to repeat, but it wakes the body each
// time. The order matters: mass before gravity, because Bullet stores gravity as a force made from
// the mass, and the collision flags last.
void PhysicsWorld::Impl::ApplySettings(Body& body) {
    btRigidBody& object = *body.object;
    if (body.type == BodyType::Dynamic) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (body.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
            // A body without a shape still turns like a ball of half a metre.
            inertia.setValue(0.1f * body.mass, 0.1f * body.mass, 0.1f * body.mass);
        } else {
            body.shape->calculateLocalInertia(body.mass, inertia);
        }
        object.setMassProps(body.mass, inertia);
        object.setLinearFactor(AxisFactors(body.freeze, 0));
        object.setAngularFactor(AxisFactors(body.freeze, 3));
        if (body.useGravity) {
            object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            object.setGravity(world->getGravity());
        } else {
            object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            object.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        // setMassProps only changes the inertia in body axes; this carries it over to the
        // world-space tensor the solver uses.
        object.updateInertiaTensor();
    } else {
        // Mass 0 makes the body immovable for the solver. The stored mass and frozen axes stay in
        // the slot and take effect if the body becomes dynamic.
        object.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        object.setLinearFactor(btVector3(1.0f, 1.0f, 1.0f));
        object.setAngularFactor(btVector3(1.0f, 1.0f, 1.0f));
    }

    // setMassProps sets the static flag for mass 0, so the kind flags come after it.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);

    // A kinematic body is moved from outside and must never fall asleep, or Bullet would stop
    // following its moves. The state is forced in both branches because the plain setter refuses
    // to leave DISABLE_DEACTIVATION, which a body that was kinematic still carries.
    if (body.type == BodyType::Kinematic) {
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object.forceActivationState(ACTIVE_TAG);
        object.activate(true);
    }
}

// The group and mask let everything through, so PairFilter alone decides what may collide.
void PhysicsWorld::Impl::AddToWorld(Body& body) {
    world->addRigidBody(body.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Taking the body out drops its pairs and contacts, and adding it again makes Bullet sort it by
// its new flags and ask the filter afresh. A disabled body only gets its settings and stays out.
void PhysicsWorld::Impl::Reinsert(Body& body) {
    if (body.enabled) world->removeRigidBody(body.object.get());
    ApplySettings(body);
    if (body.enabled) AddToWorld(body);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

// Also reaches disabled bodies, so they have the new gravity when they come back. Bodies with
// gravity switched off are left alone.
void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl_->world->setGravity(ToBt(gravity));
    // The world only passes new gravity to awake bodies; give it to every body that wants it.
    for (Body& body : impl_->bodies) {
        if (body.alive && body.type == BodyType::Dynamic && body.useGravity) {
            body.object->setGravity(ToBt(gravity));
            body.object->activate(true);
        }
    }
}

Vec3 PhysicsWorld::gravity() const { return ToVec3(impl_->world->getGravity()); }

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
    // Without this test, setting the same matrix again would rebuild every pair and wake every
    // sleeping body.
    if (matrix == impl_->matrix) return;
    impl_->matrix = matrix;
    for (Body& body : impl_->bodies) {
        if (body.alive) impl_->Reinsert(body);
    }
}

const CollisionMatrix& PhysicsWorld::collisionMatrix() const { return impl_->matrix; }

// Copies the triangles into storage of its own and builds the search tree once. Bad input gives an
// empty id and a log line, never a partly filled mesh.
MeshId PhysicsWorld::CreateMesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) {
        Log("Physics: a mesh needs vertices and three indices per triangle (got {} vertices, {} indices)",
            vertices.size(), indices.size());
        return {};
    }
    // Bullet does not check indices itself; one beyond the vertices would read foreign memory
    // while the tree is built.
    for (uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log("Physics: mesh index {} is out of range ({} vertices)", index, vertices.size());
            return {};
        }
    }
    auto mesh = std::make_unique<CollisionMeshData>();
    mesh->vertices.reserve(vertices.size() * 3);
    for (Vec3 v : vertices) mesh->vertices.insert(mesh->vertices.end(), {v.x, v.y, v.z});
    mesh->indices.assign(indices.begin(), indices.end());
    // The triangle array keeps pointers into the two vectors rather than copies, so they must not
    // grow or be freed while the mesh is in use.
    mesh->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The two flags ask for the compressed tree and for it to be built now, at load time, not at
    // the first query.
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->triangles.get(), true, true);
    impl_->meshes.push_back(std::move(mesh));
    // The size after the push is the one-based id: the first mesh gets 1.
    return MeshId{static_cast<uint32_t>(impl_->meshes.size())};
}

// Takes a free slot or appends one, fills every setting, then builds shape, Bullet object and
// world entry in that order, since each needs the one before. Bodies start enabled and awake.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    uint32_t index = 0;
    if (impl_->freeSlots.empty()) {
        index = static_cast<uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    } else {
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    }
    Body& body = impl_->bodies[index];
    // Raised on every use of the slot, so ids handed out for an earlier body in it no longer
    // match.
    body.generation += 1;
    body.alive = true;
    body.enabled = true;
    body.type = desc.type;
    body.trigger = desc.isTrigger;
    // A layer whose mask has no bit is not a usable layer; the default one takes its place.
    body.layer = LayerMask::Of(desc.layer).bits ? desc.layer : kDefaultLayer;
    body.freeze = desc.freeze;
    body.useGravity = desc.useGravity;
    body.mass = IsUsableMass(desc.mass) ? desc.mass : 1.0f;
    body.drag = std::max(desc.drag, 0.0f);
    body.angularDrag = std::max(desc.angularDrag, 0.0f);
    body.userData = desc.userData;
    body.family = desc.family;
    // Trigger flag and family have to be set by now, as they decide whether this body counts.
    impl_->CountFamilySolid(body, 1);
    body.boundsStale = body.partsMoved = false;
    body.preStepVelocity = kVec3Zero;
    body.character.reset();
    if (!IsUsableMass(desc.mass)) Log("Physics: mass must be above 0 (got {}); using 1 kg", desc.mass);

    impl_->BuildShape(body, desc.shape);
    // Mass 0 is only a start value; ApplySettings below gives the real mass and the inertia that
    // goes with it.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
    info.m_startWorldTransform = btTransform(ToBt(desc.rotation), ToBt(desc.position));
    body.object = std::make_unique<btRigidBody>(info);
    // Bullet hands back its own objects in pairs and contacts; this index leads from one of them
    // to its slot.
    body.object->setUserIndex(static_cast<int>(index));
    body.object->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    impl_->ApplySettings(body);
    impl_->AddToWorld(body);
    return BodyId{index, body.generation};
}

// A character is a kinematic capsule with extra state. The height is raised to two radii if
// needed, so radius 0.4 with height 0.5 becomes 0.8, which MakeShape turns into a sphere.
BodyId PhysicsWorld::CreateCharacter(const CharacterDesc& desc) {
    const float radius = std::max(desc.radius, kMinSize);
    BodyDesc body;
    body.type = BodyType::Kinematic;
    body.shape = ShapeDesc::Capsule(radius, std::max(desc.height, 2.0f * radius));
    body.position = desc.position;
    body.layer = desc.layer;
    body.userData = desc.userData;
    const BodyId id = CreateBody(body);

    CharacterState state;
    state.radius = radius;
    state.height = std::max(desc.height, 2.0f * radius);
    // Stored as a cosine so a surface can be judged by the y of its normal: a limit of 45 degrees
    // gives about 0.707, and 0 degrees gives 1.
    state.walkableNormalY = std::cos(std::clamp(desc.slopeLimit, 0.0f, 90.0f) * 0.017453292f);
    state.stepOffset = std::max(desc.stepOffset, 0.0f);
    state.skinWidth = std::max(desc.skinWidth, 0.0f);
    // Set after CreateBody, which clears it. From here on SetType, SetShape and SetShapes refuse
    // the body, so radius and height here stay equal to the capsule in the world.
    impl_->Find(id)->character = state;
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Body* body = impl_->Find(id);
    if (!body) return;
    // Joints are told first, while the Bullet object they may refer to still exists.
    impl_->TouchJointsOf(id, true);
    impl_->CountFamilySolid(*body, -1);
    if (body->enabled) impl_->world->removeRigidBody(body->object.get());
    // The object goes before the shape it points to, and a compound before the children it holds
    // without owning them.
    body->object.reset();
    body->shape.reset();
    body->inner.reset();
    body->parts.clear();
    body->partUserData.clear();
    body->character.reset();
    body->alive = false;
    // The slot can be reused at once; the id just destroyed stays invalid because the next
    // CreateBody raises the generation.
    impl_->freeSlots.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Find(id) != nullptr; }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Body* body = impl_->Find(id);
    // Adding or removing a body twice would upset Bullet's lists, so asking for the present state
    // does nothing.
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        impl_->ApplySettings(*body);
        impl_->AddToWorld(*body);
    } else {
        impl_->world->removeRigidBody(body->object.get());
    }
    impl_->TouchJointsOf(id, false);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->enabled;
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? body->userData : 0;
}

void PhysicsWorld::SetUserData(BodyId id, uint64_t userData) {
    if (Body* body = impl_->Find(id)) body->userData = userData;
}

BodyType PhysicsWorld::Type(BodyId id) const {
    const Body* body = impl_->Find(id);
    // A stale id also reads as Static; use IsValid where the difference matters.
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    Body* body = impl_->Find(id);
    if (!body || body->character || body->type == type) return;
    body->type = type;
    // A body that stops being dynamic must not keep the speed it had, as nothing would slow it
    // down any more.
    if (type != BodyType::Dynamic) {
        body->object->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->object->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    impl_->Reinsert(*body);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->trigger;
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
    Body* body = impl_->Find(id);
    if (!body || body->trigger == isTrigger) return;
    // Uncounted with the old flag and counted with the new: a solid that becomes a trigger lowers
    // its family's count, and the second call then skips it.
    impl_->CountFamilySolid(*body, -1);
    body->trigger = isTrigger;
    impl_->CountFamilySolid(*body, 1);
    impl_->Reinsert(*body);
}

void PhysicsWorld::SetFamily(BodyId id, uint64_t family) {
    Body* body = impl_->Find(id);
    if (!body || body->family == family) return;
    // Moving a solid from family 7 to 9 takes one from 7 here and adds one to 9 below; triggers
    // pass through both calls uncounted.
    impl_->CountFamilySolid(*body, -1);
    body->family = family;
    impl_->CountFamilySolid(*body, 1);
    impl_->Reinsert(*body);
}

bool PhysicsWorld::IsCharacter(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->character;
}

int PhysicsWorld::Layer(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? body->layer : kDefaultLayer;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    Body* body = impl_->Find(id);
    if (!body || !LayerMask::Of(layer).bits || body->layer == layer) return;
    body->layer = layer;
    impl_->Reinsert(*body);
}

void PhysicsWorld::SetShape(BodyId id, const ShapeDesc& shape) {
    Body* body = impl_->Find(id);
    if (!body || body->character) return;
    // The body leaves the world before its old shape is destroyed; ReplaceShape puts it back.
    if (body->enabled) impl_->world->removeRigidBody(body->object.get());
    impl_->BuildShape(*body, shape);
    body->partCenters.clear();
    impl_->ReplaceShape(*body);
}

// Makes one body of several shapes, child i of the compound being part i. User data and centres
// are kept in the same order, so a child index from a contact or query can be used on them
// directly.
void PhysicsWorld::SetShapes(BodyId id, std::span<const ShapePart> parts) {
    Body* body = impl_->Find(id);
    if (!body || body->character) return;
    // A single part at the body's origin needs no compound. SetShape clears the part data, so the
    // part's user data is stored after it.
    if (parts.size() == 1 && parts[0].position == kVec3Zero && parts[0].rotation == kQuatIdentity) {
        SetShape(id, parts[0].shape);
        body->partUserData.assign(1, parts[0].userData);
        return;
    }
    if (body->enabled) impl_->world->removeRigidBody(body->object.get());
    body->shape.reset();
    body->inner.reset();
    body->parts.clear();
    body->partUserData.clear();
    body->partCenters.clear();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    for (const ShapePart& part : parts) {
        body->parts.push_back(impl_->MakeShape(part.shape, body->type));
        // The part's own centre turns with the part: centre (0, 1, 0) turned 90 degrees about z
        // becomes (-1, 0, 0), so a part at (5, 0, 0) puts its shape at (4, 0, 0).
        const Vec3 at = part.position + Rotate(part.rotation, part.shape.center);
        compound->addChildShape(btTransform(ToBt(part.rotation), ToBt(at)), body->parts.back().get());
        body->partUserData.push_back(part.userData);
        body->partCenters.push_back(part.shape.center);
    }
    body->shape = std::move(compound);
    impl_->ReplaceShape(*body);
}

// Moves one child of a compound without rebuilding it. Returns false when there is no such child,
// as after SetShape, which leaves no part centres. Mass and inertia are not worked out again.
bool PhysicsWorld::MovePart(BodyId id, int part, Vec3 position, Quat rotation, bool refreshBounds) {
    Body* body = impl_->Find(id);
    if (!body || part < 0 || static_cast<size_t>(part) >= body->partCenters.size()) return false;
    auto* compound = dynamic_cast<btCompoundShape*>(body->shape.get());
    if (!compound || part >= compound->getNumChildShapes()) return false;
    const Vec3 at = position + Rotate(rotation, body->partCenters[static_cast<size_t>(part)]);
    compound->updateChildTransform(part, btTransform(ToBt(rotation), ToBt(at)), refreshBounds);
    if (refreshBounds) {
        if (body->enabled) impl_->world->updateSingleAabb(body->object.get());
    } else {
        // Leaves both the compound's own bounds and the broadphase entry behind, so moving many
        // parts costs one refresh in RefreshStaleBounds.
        impl_->MarkBoundsStale(*body, id, true);
    }
    return true;
}

// Queues a body once however often it moves. `partsMoved` stays set once any part has moved, even
// if later calls move only the whole body.
void PhysicsWorld::Impl::MarkBoundsStale(Body& body, BodyId id, bool shapeMoved) {
    if (!body.boundsStale) staleBodies.push_back(id);
    body.boundsStale = true;
    body.partsMoved = body.partsMoved || shapeMoved;
}

// Ends a batch of moves made with refreshBounds false. Until it runs, pair search and anything
// else that goes by the broadphase find those bodies at their old bounds.
void PhysicsWorld::RefreshStaleBounds() {
    for (BodyId id : impl_->staleBodies) {
        Body* body = impl_->Find(id);
        // A body destroyed since it was queued no longer resolves, and a new one in its slot has
        // another generation, so both are passed over.
        if (!body || !body->boundsStale) continue;
        if (auto* compound = dynamic_cast<btCompoundShape*>(body->shape.get()); compound && body->partsMoved)
            compound->recalculateLocalAabb();
        body->boundsStale = body->partsMoved = false;
        // A disabled body has no broadphase entry to update; adding it to the world later works
        // its bounds out.
        if (body->enabled) impl_->world->updateSingleAabb(body->object.get());
    }
    impl_->staleBodies.clear();
}

uint64_t PhysicsWorld::PartUserData(BodyId id, int part) const {
    const Body* body = impl_->Find(id);
    if (!body) return 0;
    // Any part without an entry of its own, including every part of a body made by SetShape,
    // answers with the body's user data.
    if (part >= 0 && static_cast<size_t>(part) < body->partUserData.size()) return body->partUserData[part];
    return body->userData;
}

int PhysicsWorld::PartCount(BodyId id) const {
    const Body* body = impl_->Find(id);
    // A live body always counts as at least one part; 0 is kept for stale ids.
    return body ? std::max<int>(1, static_cast<int>(body->partUserData.size())) : 0;
}

// Expects the body to be out of the world already, as both callers see to. ApplySettings runs
// again because the inertia depends on the new shape.
void PhysicsWorld::Impl::ReplaceShape(Body& body) {
    body.object->setCollisionShape(body.shape.get());
    ApplySettings(body);
    if (body.enabled) AddToWorld(body);
}

// Places a body at once, without sweeping through what lies between. A static body that is moved
// becomes kinematic and stays so, which Type then reports.
void PhysicsWorld::SetTransform(BodyId id, Vec3 position, Quat rotation, bool refreshBounds) {
    Body* body = impl_->Find(id);
    if (!body) return;
    btRigidBody& object = *body->object;
    // Characters stay upright whatever their object's rotation.
    const btTransform transform(body->character ? btQuaternion::getIdentity() : ToBt(rotation),
                                ToBt(position));
    // The exact comparison is wanted: syncing an object that did not move must not wake its body
    // or mark its bounds stale.
    if (transform.getOrigin() == object.getWorldTransform().getOrigin() &&
        transform.getBasis() == object.getWorldTransform().getBasis()) {
        return;
    }
    if (body->type == BodyType::Static) {
        body->type = BodyType::Kinematic;
        impl_->Reinsert(*body);
    }
    object.setWorldTransform(transform);
    if (body->type == BodyType::Dynamic) {
        // For a dynamic body the previous pose is moved along too. A kinematic one keeps it,
        // because Bullet derives its velocity from the difference in the next step, and that lets
        // it push dynamic bodies.
        object.setInterpolationWorldTransform(transform);
        object.activate(true);
    }
    if (!refreshBounds)
        impl_->MarkBoundsStale(*body, id, false);
    else if (body->enabled)
        impl_->world->updateSingleAabb(&object);
}

Vec3 PhysicsWorld::Position(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? ToVec3(body->object->getWorldTransform().getOrigin()) : kVec3Zero;
}

Quat PhysicsWorld::Rotation(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? ToQuat(body->object->getWorldTransform().getRotation()) : kQuatIdentity;
}

// Computed from the shape at the present pose, not read from the broadphase. Parts moved without
// refreshing the bounds are the exception: a compound uses its stored bounds until
// RefreshStaleBounds.
Aabb PhysicsWorld::Bounds(BodyId id) const {
    const Body* body = impl_->Find(id);
    if (!body) return {};
    const btTransform& transform = body->object->getWorldTransform();
    // An empty shape has no extent, so both corners are the body's origin.
    if (body->shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        const Vec3 origin = ToVec3(transform.getOrigin());
        return Aabb{origin, origin};
    }
    btVector3 low;
    btVector3 high;
    body->shape->getAabb(transform, low, high);
    return Aabb{ToVec3(low), ToVec3(high)};
}

// --- Rigid bodies -----------------------------------------------------------------------------------

namespace {

// Gate for forces and velocities: on a static, kinematic or stale body those calls silently do
// nothing.
Body* FindDynamic(PhysicsWorld::Impl& impl, BodyId id) {
    Body* body = impl.Find(id);
    return body && body->type == BodyType::Dynamic ? body : nullptr;
}

}  // namespace

Vec3 PhysicsWorld::Velocity(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? ToVec3(body->object->getLinearVelocity()) : kVec3Zero;
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
    if (Body* body = FindDynamic(*impl_, id)) {
        body->object->activate(true);
        // The factor removes frozen axes: with y frozen, (3, 5, 0) is stored as (3, 0, 0).
        body->object->setLinearVelocity(ToBt(velocity) * body->object->getLinearFactor());
    }
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? ToVec3(body->object->getAngularVelocity()) : kVec3Zero;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 angularVelocity) {
    if (Body* body = FindDynamic(*impl_, id)) {
        body->object->activate(true);
        body->object->setAngularVelocity(ToBt(angularVelocity) * body->object->getAngularFactor());
    }
}

float PhysicsWorld::Mass(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? body->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Body* body = impl_->Find(id);
    if (!body) return;
    if (!IsUsableMass(mass)) {
        Log("Physics: mass must be above 0 (got {}); kept {} kg", mass, body->mass);
        return;
    }
    body->mass = mass;
    // For other types the mass is only remembered; ApplySettings uses it once the body becomes
    // dynamic.
    if (body->type == BodyType::Dynamic) impl_->ApplySettings(*body);
}

float PhysicsWorld::Drag(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? body->drag : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    if (Body* body = impl_->Find(id)) body->drag = std::max(drag, 0.0f);
}

float PhysicsWorld::AngularDrag(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? body->angularDrag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
    if (Body* body = impl_->Find(id)) body->angularDrag = std::max(angularDrag, 0.0f);
}

bool PhysicsWorld::UsesGravity(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body && body->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    Body* body = impl_->Find(id);
    if (!body || body->useGravity == useGravity) return;
    body->useGravity = useGravity;
    if (body->type == BodyType::Dynamic) impl_->ApplySettings(*body);
}

uint8_t PhysicsWorld::FrozenAxes(BodyId id) const {
    const Body* body = impl_->Find(id);
    return body ? body->freeze : uint8_t{kFreezeNone};
}

void PhysicsWorld::SetFrozenAxes(BodyId id, uint8_t freeze) {
    Body* body = impl_->Find(id);
    if (!body || body->freeze == freeze) return;
    body->freeze = freeze;
    if (body->type != BodyType::Dynamic) return;
    impl_->ApplySettings(*body);
    // A newly frozen axis also stops the motion already under way along it.
    btRigidBody& object = *body->object;
    object.setLinearVelocity(object.getLinearVelocity() * object.getLinearFactor());
    object.setAngularVelocity(object.getAngularVelocity() * object.getAngularFactor());
}

// Force and Acceleration add up and act over the next step, while Impulse and VelocityChange alter
// the velocity right away. Waking comes first, as a sleeping body would not be moved by the
// solver.
void PhysicsWorld::AddForce(BodyId id, Vec3 force, ForceMode mode) {
    Body* body = FindDynamic(*impl_, id);
    if (!body) return;
    btRigidBody& object = *body->object;
    object.activate(true);
    switch (mode) {
        case ForceMode::Force:
            object.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: 2 m/s² on 4 kg is a force
            // of 8, and the body accelerates by 2 whatever it weighs.
            object.applyCentralForce(ToBt(force) * body->mass);
            break;
        case ForceMode::Impulse:
            object.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            object.setLinearVelocity(object.getLinearVelocity() + ToBt(force) * object.getLinearFactor());
            break;
    }
}

void PhysicsWorld::AddTorque(BodyId id, Vec3 torque, ForceMode mode) {
    Body* body = FindDynamic(*impl_, id);
    if (!body) return;
    btRigidBody& object = *body->object;
    object.activate(true);
    switch (mode) {
        case ForceMode::Force:
            object.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration: {
            // Torque = world inertia × angular acceleration, the inertia taken back from its inverse.
            const btMatrix3x3& basis = object.getWorldTransform().getBasis();
            const btVector3 inverse = object.getInvInertiaDiagLocal();
            const btVector3 local = ToBt(torque) * basis;  // into body axes
            // An inverse of 0 means the body cannot turn about that axis, so the axis gets no
            // torque rather than a division by zero. Otherwise, an inverse of 0.5 and a wanted 3
            // rad/s² give a torque of 6, which Bullet multiplies back to 3.
            const btVector3 inertiaTimesLocal(inverse.x() != 0 ? local.x() / inverse.x() : 0.0f,
                                              inverse.y() != 0 ? local.y() / inverse.y() : 0.0f,
                                              inverse.z() != 0 ? local.z() / inverse.z() : 0.0f);
            object.applyTorque(basis * inertiaTimesLocal);
            break;
        }
        case ForceMode::Impulse:
            object.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            object.setAngularVelocity(object.getAngularVelocity() + ToBt(torque) * object.getAngularFactor());
            break;
    }
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const Body* body = impl_->Find(id);
    // Only the real sleeping state counts; a body that merely qualifies for sleep still reads as
    // awake.
    return body && body->type == BodyType::Dynamic && body->object->getActivationState() == ISLAND_SLEEPING;
}

// --- Simulation -------------------------------------------------------------------------------------

void PhysicsWorld::Step(float deltaTime) {
    // Cleared before the test below, so a call without time leaves no events from the last step to
    // be handled twice. The test is written so that NaN also ends here.
    impl_->events.clear();
    if (!(deltaTime > 0.0f)) return;
    for (Body& body : impl_->bodies) {
        if (!body.alive || !body.enabled || body.type == BodyType::Static) continue;
        btRigidBody& object = *body.object;
        // Taken before drag and solver: after the step the solver has already removed the speed of
        // approach that a collision event should report.
        body.preStepVelocity = ToVec3(object.getLinearVelocity());
        if (body.type != BodyType::Dynamic || object.getActivationState() == ISLAND_SLEEPING) continue;
        // Dividing instead of subtracting can slow a body but never turn it round, however large
        // the drag or the step. Drag 2 at 0.02 s takes 10 m/s to 10 / 1.04, about 9.62.
        if (body.drag > 0.0f)
            object.setLinearVelocity(object.getLinearVelocity() / (1.0f + body.drag * deltaTime));
        if (body.angularDrag > 0.0f) {
            object.setAngularVelocity(object.getAngularVelocity() / (1.0f + body.angularDrag * deltaTime));
        }
    }
    // One step of exactly deltaTime: the caller runs the fixed-step clock.
    impl_->world->stepSimulation(deltaTime, 0, deltaTime);
    impl_->FindTouches();
}

std::span<const ContactEvent> PhysicsWorld::ContactEvents() const { return impl_->events; }

// Turns Bullet's contact manifolds into one touch per body pair, then reports those not in
// `previousTouches`. Needs the contacts of the step that just ended, and every body in them must
// still be in its slot. Ends of touches produce no event.
void PhysicsWorld::Impl::FindTouches() {
    // The smaller value goes first, so both orders of a pair give the same key. The generation is
    // part of it: a new body in a reused slot counts as a new partner and gets its own enter
    // event.
    auto keyOf = [](BodyId a, BodyId b) {
        const uint64_t ka = (uint64_t{a.index} << 32) | a.generation;
        const uint64_t kb = (uint64_t{b.index} << 32) | b.generation;
        return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
    };
    // The binary search relies on `previousTouches` being sorted, which holds because it is filled
    // from the sorted `touches` at the end.
    auto wasTouching = [&](const PairKey& key) {
        return std::binary_search(previousTouches.begin(), previousTouches.end(), key);
    };

    touches.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        // Bodies whose bounds overlap can have a manifold without a single point; that is no
        // touch.
        if (count == 0) continue;
        // Bullet also keeps points a little apart. A point touches when it overlaps or when the solver
        // pushed on it this step (a body stopped right at the surface never overlaps it).
        int deepest = 0;
        bool touching = false;
        for (int c = 0; c < count; ++c) {
            const btManifoldPoint& candidate = manifold->getContactPoint(c);
            touching = touching || candidate.getDistance() <= 0.0f || candidate.getAppliedImpulse() > 0.0f;
            // Distance is negative where the bodies overlap, so the smallest is the deepest: -0.02
            // wins over 0.01. That point stands for the whole touch.
            if (candidate.getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = c;
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        const BodyId id0 = IdOf(manifold->getBody0());
        const BodyId id1 = IdOf(manifold->getBody1());
        const PairKey key = keyOf(id0, id1);
        // A touch under way lasts while Bullet keeps any point of it, so resting contacts do not flicker.
        if (!touching && !wasTouching(key)) continue;

        const Body& body0 = bodies[id0.index];
        const Body& body1 = bodies[id1.index];
        const bool trigger = body0.trigger || body1.trigger;
        const bool swap = trigger && !body0.trigger;  // a trigger's entry names the trigger first
        Touch& touch = touches.emplace_back();
        touch.key = key;
        ContactEvent& event = touch.event;
        event.kind = trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
        event.a = swap ? id1 : id0;
        event.b = swap ? id0 : id1;
        event.point = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal lies on its second body and points to the first. Turned round with the
        // swap, it runs from event.b towards event.a in either case.
        event.normal = ToVec3(swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
        // Velocity of a as seen from b. If a falls at (0, -5, 0) onto a resting b with normal (0,
        // 1, 0), their dot product is -5; negative means approaching.
        event.relativeVelocity =
            (swap ? body1 : body0).preStepVelocity - (swap ? body0 : body1).preStepVelocity;
        // On a compound the point's index is the child's; on a mesh it is a triangle, not a part.
        const int part0 = body0.parts.empty() ? 0 : std::max(point.m_index0, 0);
        // An index of -1, which Bullet gives when there is no child, becomes part 0.
        const int part1 = body1.parts.empty() ? 0 : std::max(point.m_index1, 0);
        event.partA = swap ? part1 : part0;
        event.partB = swap ? part0 : part1;
    }

    // A compound body meets its partner through one manifold per child: one touch per pair.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // unique keeps the first of each run, and the sort does not fix the order of equal keys, so
    // for a compound touching with several children it is not determined which part the event
    // names.
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                  touches.end());
    for (const Touch& touch : touches) {
        if (!wasTouching(touch.key)) events.push_back(touch.event);
    }
    // All present touches are kept, not just the new ones, or a lasting contact would count as new
    // every second step. Clearing and refilling keeps the reserved room.
    previousTouches.clear();
    for (const Touch& touch : touches) previousTouches.push_back(touch.key);
}

}  // namespace ls

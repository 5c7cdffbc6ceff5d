#pragma once
// The physics world: collision bodies (static colliders, triggers, kinematic and dynamic rigid bodies,
// capsule character controllers), one simulation step at a time, the trigger and collision entries of
// each step, and ray, line and sphere queries. Built on Bullet; nothing of Bullet shows here.
//
// Bodies are named by BodyId handles (index + generation): a destroyed body's id goes stale and every
// call given a stale or null id does nothing and returns a neutral value (zero, false, null), so the
// caller never needs to check before calling. Sizes are world sizes in metres (the caller applies its
// object's scale); angles in rotations are quaternions; angular velocities are radians per second.
//
// Main thread only. Once warmed up (the world's own buffers and the containers the caller passes in have
// grown to size), steps and queries allocate nothing.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/layers.h"

namespace ls {

/// A body of a PhysicsWorld. Index 0 is never used, so a zeroed id is null; a destroyed body's slot gets
/// a new generation, so ids of destroyed bodies go stale.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const BodyId&) const = default;
    explicit operator bool() const { return index != 0; }
};

/// A triangle mesh registered with a PhysicsWorld for mesh shapes; zero is null.
struct MeshId {
    uint32_t index = 0;

    bool operator==(const MeshId&) const = default;
    explicit operator bool() const { return index != 0; }
};

/// A joint between two bodies of a PhysicsWorld (or a body and the world). Zero is null; a destroyed
/// joint's id goes stale.
struct JointId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const JointId&) const = default;
    explicit operator bool() const { return index != 0; }
};

/// How a joint holds its bodies together.
enum class JointType : uint8_t {
    /// A ball joint whose twist about `axis` and swing away from it are limited (shoulders, hips, the
    /// neck): the child may swing up to swingLimit1 about `swingAxis`, up to swingLimit2 about the third
    /// axis, and twist up to ±twistLimit.
    ConeTwist,
    /// Turns only about `axis`, between lowerLimit and upperLimit (elbows, knees).
    Hinge,
};

/// Everything a new joint needs, in world space at the moment it is made: the joint holds the two
/// bodies as they stand then, and its angles are measured from that pose.
struct JointDesc {
    JointType type = JointType::ConeTwist;
    /// The body the joint is on (a ragdoll's child bone). Must be valid.
    BodyId body;
    /// The body it hangs from (the parent bone), or null to hold `body` to the world.
    BodyId connected;
    /// World point both bodies turn about, metres.
    Vec3 anchor = kVec3Zero;
    /// Unit world axis: the hinge's axis, or the cone's twist axis.
    Vec3 axis = Vec3(1.0f, 0.0f, 0.0f);
    /// Cone twist: the world axis of the first swing (taken square to `axis`).
    Vec3 swingAxis = Vec3(0.0f, 0.0f, 1.0f);
    /// Cone twist: swing about swingAxis, swing about the third axis, twist about axis; degrees.
    float swingLimit1 = 45.0f;
    float swingLimit2 = 45.0f;
    float twistLimit = 20.0f;
    /// Hinge: the range of the angle about `axis`, degrees from the starting pose; no limit when
    /// useLimits is false.
    bool useLimits = true;
    float lowerLimit = -90.0f;
    float upperLimit = 0.0f;
    /// Whether the two bodies still collide with each other (neighbour bones usually overlap: false).
    bool enableCollision = false;
};

/// How a body moves.
enum class BodyType : uint8_t {
    /// Never moves by itself. Moving one with SetTransform turns it Kinematic for good (a collider that
    /// follows an animated or path-driven object), so triggers see it come in.
    Static,
    /// Moved only by SetTransform; pushes dynamic bodies, is not pushed, ignores forces.
    Kinematic,
    /// Simulated: gravity, forces, velocities, collisions.
    Dynamic,
};

/// The kind of a body's shape.
enum class ShapeType : uint8_t { None, Box, Sphere, Capsule, Mesh };

/// The local axis along which a capsule's height runs.
enum class Axis : uint8_t { X, Y, Z };

/// A body's collision shape, in the body's local frame.
struct ShapeDesc {
    ShapeType type = ShapeType::None;
    /// Box: half the size along each local axis, metres.
    Vec3 halfExtents = {0.5f, 0.5f, 0.5f};
    /// Sphere and capsule radius, metres.
    float radius = 0.5f;
    /// Capsule length from end to end, caps included, metres. Below 2 × radius the capsule is a sphere.
    float height = 2.0f;
    /// Capsule: the local axis of its length.
    Axis axis = Axis::Y;
    /// Mesh: the triangles (from CreateMesh).
    MeshId mesh;
    /// Mesh: the mesh's convex hull instead of its triangles. Dynamic bodies always use the hull.
    bool convex = false;
    /// Mesh: scale applied to the mesh's vertices.
    Vec3 meshScale = kVec3One;
    /// Offset of the shape's centre from the body's origin, in the body's local axes, metres.
    Vec3 center = kVec3Zero;

    /// A box of the given half extents.
    static ShapeDesc Box(Vec3 halfExtents);
    /// A sphere of the given radius.
    static ShapeDesc Sphere(float radius);
    /// A capsule of the given radius and end-to-end height along `axis`.
    static ShapeDesc Capsule(float radius, float height, Axis axis = Axis::Y);
    /// The triangles of `mesh`.
    static ShapeDesc Mesh(MeshId mesh, bool convex = false);
};

/// One shape of a body made of several (SetShapes): a rigid body with colliders on its object and on
/// children of it.
struct ShapePart {
    ShapeDesc shape;
    /// Where the part sits in the body's local frame (its centre offset is added in the part's axes).
    Vec3 position = kVec3Zero;
    Quat rotation = kQuatIdentity;
    /// The owner's value for this part: hits and touches name the part, PartUserData reads it.
    uint64_t userData = 0;
};

/// Axes along which a dynamic body may not move or turn (world axes); combine with |.
enum Freeze : uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

/// Everything a new body needs. Rigid-body values only matter for Dynamic bodies.
struct BodyDesc {
    BodyType type = BodyType::Static;
    ShapeDesc shape;
    /// World position of the body's origin, metres.
    Vec3 position = kVec3Zero;
    /// World rotation.
    Quat rotation = kQuatIdentity;
    /// Layer 0-31 (others are taken as 0).
    int layer = kDefaultLayer;
    /// A trigger reports what enters it and never blocks or pushes anything.
    bool isTrigger = false;
    /// Mass in kilograms (> 0).
    float mass = 1.0f;
    /// Linear drag per second: each step scales the velocity by 1 / (1 + drag × dt). 0 = none.
    float drag = 0.0f;
    /// Angular drag per second, the same way.
    float angularDrag = 0.05f;
    /// Whether the world's gravity pulls the body.
    bool useGravity = true;
    /// Frozen axes (Freeze flags).
    uint8_t freeze = kFreezeNone;
    /// Free for the owner (the component layer keeps its component's handle here).
    uint64_t userData = 0;
    /// Bodies that move as one thing (a character's trigger capsule and the colliders of his limbs):
    /// a trigger never pairs with a body of its own family. 0 = none. The component layer decides it
    /// when it makes the body, from the hierarchy then.
    uint64_t family = 0;
};

/// A capsule that moves only when told to, sliding along what it meets (an upright character).
struct CharacterDesc {
    /// World position of the capsule's centre, metres.
    Vec3 position = kVec3Zero;
    /// Metres.
    float radius = 0.5f;
    /// End to end, caps included, metres (at least 2 × radius).
    float height = 2.0f;
    /// Steepest ground it stands on and walks up, degrees from level; steeper ground acts as a wall.
    float slopeLimit = 45.0f;
    /// Tallest step it climbs while walking on the ground, metres.
    float stepOffset = 0.3f;
    /// Gap it keeps from what it touches, metres.
    float skinWidth = 0.01f;
    /// Layer 0-31; the collision matrix decides what blocks it.
    int layer = kDefaultLayer;
    /// Free for the owner.
    uint64_t userData = 0;
};

/// Where a character's last move touched something; combine with &.
enum CollisionFlags : uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

/// How AddForce and AddTorque apply their vector.
enum class ForceMode : uint8_t {
    /// Newtons (newton metres), spread over the next step; depends on mass.
    Force,
    /// m/s² (rad/s²) over the next step, whatever the mass.
    Acceleration,
    /// N·s (N·m·s), at once; depends on mass.
    Impulse,
    /// m/s (rad/s) added at once, whatever the mass.
    VelocityChange,
};

/// Whether a query sees triggers.
enum class TriggerQuery : uint8_t { Collide, Ignore };

/// An axis-aligned box in world space, metres.
struct Aabb {
    Vec3 min = kVec3Zero;
    Vec3 max = kVec3Zero;

    Vec3 center() const { return (min + max) * 0.5f; }
    /// Half the size along each axis.
    Vec3 extents() const { return (max - min) * 0.5f; }
};

/// Where a ray or line met a body.
struct RayHit {
    /// World point of the hit, metres.
    Vec3 point = kVec3Zero;
    /// Unit surface normal at the hit, facing the ray.
    Vec3 normal = kVec3Zero;
    /// From the ray's origin to the point, metres.
    float distance = 0.0f;
    BodyId body;
    /// The part of a body made of several shapes that was hit (0 for a body of one shape).
    int part = 0;
};

/// What a step reports.
enum class ContactKind : uint8_t {
    /// Body `b` began to overlap trigger `a`.
    TriggerEnter,
    /// Bodies `a` and `b` began to touch (at least one of them dynamic).
    CollisionEnter,
};

/// The start of a touch, found by the last Step. Each continuous touch is reported once, at its first
/// step; a pair that parts and touches again is reported again.
struct ContactEvent {
    ContactKind kind = ContactKind::CollisionEnter;
    BodyId a;
    BodyId b;
    /// A world point where they touch, metres.
    Vec3 point = kVec3Zero;
    /// Unit contact normal pointing from b towards a.
    Vec3 normal = kVec3Zero;
    /// Velocity of a relative to b just before the step, m/s.
    Vec3 relativeVelocity = kVec3Zero;
    /// The parts of a and b that touch (0 for bodies of one shape).
    int partA = 0;
    int partB = 0;
};

/// Casts with no end: they stop where the last body of the world ends.
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// Sorts hits nearest first (equal distances keep their order).
void SortByDistance(std::span<RayHit> hits);

/// The world. Creating one is cheap; destroying it destroys every body.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- World settings ---------------------------------------------------------------------------

    /// Gravity for dynamic bodies, m/s²; (0, -9.81, 0) by default.
    void SetGravity(Vec3 gravity);
    Vec3 gravity() const;
    /// Which layers collide. Existing bodies are re-filtered, so call it before a scene fills up.
    void SetCollisionMatrix(const CollisionMatrix& matrix);
    const CollisionMatrix& collisionMatrix() const;

    // --- Meshes -----------------------------------------------------------------------------------

    /// Registers a triangle mesh: three indices per triangle into `vertices` (local metres). The data is
    /// copied and lives as long as the world. Bad data (no triangles, a count not divisible by 3, an
    /// index out of range) writes a log line and returns a null id; a mesh shape with a null id has no
    /// shape.
    MeshId CreateMesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices);

    // --- Bodies -----------------------------------------------------------------------------------

    /// Adds a body to the world.
    BodyId CreateBody(const BodyDesc& desc);
    /// Adds a character controller (a Kinematic capsule moved by MoveCharacter).
    BodyId CreateCharacter(const CharacterDesc& desc);
    /// Removes the body; its id and any event naming it go stale.
    void DestroyBody(BodyId body);
    /// True while the body exists.
    bool IsValid(BodyId body) const;
    /// Takes a body out of the simulation and of every query while false, keeping its settings and
    /// velocity. An enabled body that touches something again is reported as a new touch.
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;
    /// The owner's value from the body's description.
    uint64_t UserData(BodyId body) const;
    void SetUserData(BodyId body, uint64_t userData);
    BodyType Type(BodyId body) const;
    /// Changes how the body moves (a character stays Kinematic). Leaving Dynamic stops it.
    void SetType(BodyId body, BodyType type);
    bool IsTrigger(BodyId body) const;
    void SetTrigger(BodyId body, bool isTrigger);
    /// Changes the body's family (BodyDesc::family); its pairs are looked at again.
    void SetFamily(BodyId body, uint64_t family);
    bool IsCharacter(BodyId body) const;
    int Layer(BodyId body) const;
    void SetLayer(BodyId body, int layer);
    /// Replaces the body's shape (a collider resized or re-shaped). Not for characters.
    void SetShape(BodyId body, const ShapeDesc& shape);
    /// Gives the body several shapes, each at its place in the body's frame with a value of its own
    /// (compound colliders). Mass spreads over them all; the body still turns about its origin.
    void SetShapes(BodyId body, std::span<const ShapePart> parts);
    /// Moves one part of a body given several by SetShapes to a new place in the body's frame, in place
    /// (an animated limb of a kinematic body); its shape, value and the body's mass stay. False when the
    /// body has no such part: give it its shapes again. Without `refreshBounds` the body's bounds stay as
    /// they were until RefreshStaleBounds (a body and several of its parts moved at once).
    bool MovePart(BodyId body, int part, Vec3 position, Quat rotation, bool refreshBounds = true);
    /// Brings the bounds of every body moved without refreshing them up to date, once each.
    void RefreshStaleBounds();
    /// The value of the body's part `part` (from SetShapes); the body's user data for a body of one shape.
    uint64_t PartUserData(BodyId body, int part) const;
    /// How many shapes the body has (1 for a body of one shape, 0 for a stale id).
    int PartCount(BodyId body) const;

    /// Moves the body at once (a teleport for dynamic bodies, which keep their velocity). A Static body
    /// becomes Kinematic. Without `refreshBounds`, as MovePart.
    void SetTransform(BodyId body, Vec3 position, Quat rotation, bool refreshBounds = true);
    /// World position of the body's origin.
    Vec3 Position(BodyId body) const;
    Quat Rotation(BodyId body) const;
    /// The box around the body's shape where it is now (a point at its origin for a body without one).
    Aabb Bounds(BodyId body) const;

    // --- Rigid bodies (dynamic only; other bodies ignore these) ------------------------------------

    /// m/s. Kinematic bodies report the speed of their last SetTransform over the last step.
    Vec3 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, Vec3 velocity);
    /// rad/s about each world axis.
    Vec3 AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, Vec3 angularVelocity);
    float Mass(BodyId body) const;
    /// Kilograms; values <= 0 are refused with a log line.
    void SetMass(BodyId body, float mass);
    float Drag(BodyId body) const;
    void SetDrag(BodyId body, float drag);
    float AngularDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float angularDrag);
    bool UsesGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    uint8_t FrozenAxes(BodyId body) const;
    void SetFrozenAxes(BodyId body, uint8_t freeze);
    /// Pushes the body at its centre (see ForceMode); wakes it.
    void AddForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre, world axes (see ForceMode); wakes it.
    void AddTorque(BodyId body, Vec3 torque, ForceMode mode = ForceMode::Force);
    /// True while the body rests and is skipped by the simulation (it wakes when touched or pushed).
    bool IsSleeping(BodyId body) const;

    // --- Joints -------------------------------------------------------------------------------------

    /// Joins two bodies (or a body and the world). Returns a null id, with a log line, when `body` is
    /// not valid or `connected` is given but not valid. Destroying either body destroys the joint; a
    /// joint whose bodies are not both enabled holds nothing until they are.
    JointId CreateJoint(const JointDesc& desc);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    /// The hinge's angle about its axis now, degrees from the starting pose (0 for other joints).
    float HingeAngle(JointId joint) const;

    // --- Character controllers ----------------------------------------------------------------------

    /// Moves a character by `motion` (metres, world), sliding along what blocks it and climbing steps
    /// up to its step offset while on the ground. Gravity is the caller's: include the fall in
    /// `motion`. `deltaTime` (seconds) only serves its velocity. Returns where it touched.
    CollisionFlags MoveCharacter(BodyId character, Vec3 motion, float deltaTime);
    /// True when the last move touched ground below (ground no steeper than the slope limit).
    bool IsGrounded(BodyId character) const;
    /// Distance covered by the last move over its deltaTime, m/s.
    Vec3 CharacterVelocity(BodyId character) const;
    /// Where the last move touched.
    CollisionFlags LastCollisionFlags(BodyId character) const;

    // --- Simulation ---------------------------------------------------------------------------------

    /// Advances the simulation by `deltaTime` seconds in one step (nothing happens for deltaTime <= 0),
    /// then finds the touches that began in it. Call with the fixed physics step.
    void Step(float deltaTime);
    /// The trigger and collision entries found by the last Step, valid until the next Step. Read them at
    /// once and do not keep them; a body destroyed meanwhile (by a callback) leaves a stale id in them.
    std::span<const ContactEvent> ContactEvents() const;

    // --- Queries ------------------------------------------------------------------------------------
    //
    // Queries see enabled bodies on the layers of `mask`, triggers too unless told otherwise. A ray
    // that starts inside a body does not hit that body. A zero direction finds nothing.

    /// The nearest hit along the ray within maxDistance metres; false (and `hit` untouched) when none.
    bool Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kInfiniteDistance,
                 LayerMask mask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Collide) const;
    /// Every body the ray hits within maxDistance, one hit per body (its nearest), in no particular
    /// order: use SortByDistance. `hits` is cleared first. Returns the number of hits.
    int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RayHit>& hits,
                   float maxDistance = kInfiniteDistance, LayerMask mask = kDefaultRaycastLayers,
                   TriggerQuery triggers = TriggerQuery::Collide) const;
    /// The hit nearest to `start` on the segment from start to end.
    bool Linecast(Vec3 start, Vec3 end, RayHit& hit, LayerMask mask = kDefaultRaycastLayers,
                  TriggerQuery triggers = TriggerQuery::Collide) const;
    /// Every body touching or inside the sphere, in no particular order. `bodies` is cleared first.
    /// Returns the number found.
    int OverlapSphere(Vec3 center, float radius, std::vector<BodyId>& bodies,
                      LayerMask mask = kDefaultRaycastLayers,
                      TriggerQuery triggers = TriggerQuery::Collide) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ls

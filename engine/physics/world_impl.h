#pragma once
// Inside the physics world: the Bullet objects behind each body and the conversions between our types
// and Bullet's. Only the physics world's own sources include this.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_world.h"

namespace ls {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// What a character controller keeps between moves.
struct CharacterState {
    float radius = 0.5f;
    float height = 2.0f;
    /// Cosine of the slope limit: ground whose normal has at least this much up is walkable.
    float walkableNormalY = 0.7071f;
    float stepOffset = 0.3f;
    float skinWidth = 0.01f;
    bool grounded = false;
    CollisionFlags flags = kCollidedNone;
    Vec3 velocity = kVec3Zero;
};

/// A triangle mesh shared by every mesh shape made from it.
struct CollisionMeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex
    std::vector<int> indices;        // three per triangle
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

/// One slot of the body table. Every body is a btRigidBody (mass 0 unless dynamic) whose user index is
/// its slot, so Bullet's callbacks lead back here.
struct Body {
    uint32_t generation = 0;
    bool alive = false;
    bool enabled = true;
    BodyType type = BodyType::Static;
    bool trigger = false;
    int layer = kDefaultLayer;
    uint8_t freeze = kFreezeNone;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    uint64_t userData = 0;
    /// BodyDesc::family.
    uint64_t family = 0;
    /// Linear velocity just before the current step (zero for static bodies).
    Vec3 preStepVelocity = kVec3Zero;
    /// The shape Bullet sees: `inner` itself, or a compound holding `inner` at an offset, or a compound
    /// of `parts` (SetShapes).
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> inner;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    /// The owner's value of each part, by part index.
    std::vector<uint64_t> partUserData;
    /// The centre offset of each part's shape, by part index (MovePart keeps it).
    std::vector<Vec3> partCenters;
    std::unique_ptr<btRigidBody> object;
    std::optional<CharacterState> character;
    /// Moved without its bounds brought up to date (PhysicsWorld::RefreshStaleBounds), and whether parts
    /// of its compound moved too.
    bool boundsStale = false;
    bool partsMoved = false;
};

/// One slot of the joint table.
struct JointSlot {
    uint32_t generation = 0;
    bool alive = false;
    bool inWorld = false;
    bool enableCollision = false;
    BodyId a;
    BodyId b;
    std::unique_ptr<btTypedConstraint> constraint;
};

/// Decides which pairs of bodies Bullet looks at closely: their layers must collide, two triggers never
/// pair, a trigger needs one side that moves and none of its own family, and two solids need a dynamic
/// one among them.
class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsWorld::Impl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  private:
    const PhysicsWorld::Impl& world_;
};

/// Names a pair of bodies whatever their order; ids carry their generation so that a reused slot is
/// a new pair.
struct PairKey {
    uint64_t low = 0;
    uint64_t high = 0;

    auto operator<=>(const PairKey&) const = default;
};

/// A touch seen at the end of a step.
struct Touch {
    PairKey key;
    ContactEvent event;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter pairFilter{*this};
    CollisionMatrix matrix;

    /// Slot 0 stays empty so that index 0 can mean null.
    std::vector<Body> bodies = std::vector<Body>(1);
    std::vector<uint32_t> freeSlots;
    /// Bodies whose bounds wait for RefreshStaleBounds.
    std::vector<BodyId> staleBodies;
    void MarkBoundsStale(Body& body, BodyId id, bool shapeMoved);
    /// How many solid bodies each family holds (families without solids are absent).
    std::unordered_map<uint64_t, int> familySolids;
    /// Counts `body` in its family's solids (`change` +1) or takes it out (-1); triggers and bodies of
    /// no family count nowhere.
    void CountFamilySolid(const Body& body, int change);
    /// True when `trigger` has solid bodies of its own family (a character's capsule over his limbs).
    bool CarriesSolids(const Body& trigger) const;
    std::vector<std::unique_ptr<CollisionMeshData>> meshes;
    /// Slot 0 stays empty, as for bodies.
    std::vector<JointSlot> joints = std::vector<JointSlot>(1);
    std::vector<uint32_t> freeJoints;

    std::vector<Touch> touches;
    std::vector<PairKey> previousTouches;
    std::vector<ContactEvent> events;
    /// Scratch for walking the broadphase trees in ray queries (which are const).
    mutable std::vector<const btDbvtNode*> rayStack;
    /// Scratch for the bodies near a character's move, with room for kNearbyRoom from the start.
    std::vector<const btCollisionObject*> nearby;
    static constexpr size_t kNearbyRoom = 256;
    /// Room the touch and event lists have from the start.
    static constexpr size_t kTouchRoom = 512;

    /// The live body behind `id`, or nullptr for a null or stale id.
    Body* Find(BodyId id);
    const Body* Find(BodyId id) const;
    /// The body of a Bullet object of this world.
    const Body& BodyOf(const btCollisionObject* object) const {
        return bodies[static_cast<size_t>(object->getUserIndex())];
    }
    BodyId IdOf(const btCollisionObject* object) const {
        const auto index = static_cast<uint32_t>(object->getUserIndex());
        return BodyId{index, bodies[index].generation};
    }

    /// Builds the Bullet shape(s) for `desc` into `body`, freeing the old ones.
    void BuildShape(Body& body, const ShapeDesc& desc);
    /// The Bullet shape of `desc` without its centre offset.
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, BodyType type) const;
    /// Swaps in the shape built into `body` (SetShape, SetShapes), keeping the body's place in the world.
    void ReplaceShape(Body& body);
    /// Gives the Bullet object the flags, mass and factors of the body's settings.
    void ApplySettings(Body& body);
    /// Takes the body out of the world and puts it back, so that its pairs are filtered anew.
    void Reinsert(Body& body);
    void AddToWorld(Body& body);
    void FindTouches();
    /// Puts a joint in the world while both its bodies are enabled, takes it out otherwise.
    void RefreshJoint(JointSlot& joint);
    /// Refreshes every joint of `body`; with `destroy`, frees them (the body is going).
    void TouchJointsOf(BodyId body, bool destroy);
};

}  // namespace ls

#pragma once
// The application's physics (GetSubsystem<PhysicsSystem>()): one PhysicsWorld holding a body for every
// active rigid body (its shape made of the colliders on its object and on children without a rigid
// body of their own), one for every collider that stands alone, and the joints between rigid bodies.
// Each physics step it moves the bodies of colliders whose objects moved, builds waiting joints,
// simulates, writes the rigid bodies' poses back to their objects, and then calls the trigger
// and collision hooks of both objects of every new touch. Only objects that moved are synced, so a
// frame without a step costs nothing for bodies that stand still.
//
// Drawing between steps: transforms always hold the simulated pose, the one of the last step, and
// that is what game code reads. In the render stage the physics system hands the renderer (through
// DrawPoses) a pose for every body that moved in the last step, blended between the last two steps by
// Time::StepFraction(), so slow motion (one step in many frames) draws smoothly; Rigidbody::drawnPosition()
// tells game code where a body is drawn (a camera that follows a bullet by eye).
//
// The layer names and the collision matrix come from content/physics/layers.json: the application
// calls LoadLayers with its content folder when it starts (until then the built-in table holds).

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace ls {

class Collider;
class Component;
class ComponentType;
class Joint;
class GameObject;
class Rigidbody;
class Transform;
struct CollisionMesh;

class PhysicsSystem final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Physics; }
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The world underneath (queries, gravity, tuning). Bodies in it belong to the components.
    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    /// Layer names and which layers collide.
    const LayerTable& layers() const { return layers_; }
    void SetLayers(LayerTable layers);
    /// Reads `contentDir`/physics/layers.json. Throws ContentError when the file is malformed.
    void LoadLayers(const std::filesystem::path& contentDir);

    /// Syncs moved colliders, simulates one step of `dt` seconds, writes back the rigid bodies, then
    /// calls OnTriggerEnter and OnCollisionEnter.
    void OnPhysicsStep(float dt) override;

    /// Work done since the application started, to see that the cost follows the steps and the moves.
    struct Stats {
        /// Physics steps simulated.
        long steps = 0;
        /// Colliders and rigid bodies whose objects were looked at because they moved.
        long bodiesSynced = 0;
    };
    const Stats& stats() const { return stats_; }

    /// The collider of that part of the body (the first collider of a rigid body made of several), or
    /// nullptr (a body without a collider, or one gone stale).
    Collider* ColliderOf(BodyId body, int part = 0) const;

    /// Hands the renderer the drawn poses of the bodies that moved in the last step.
    void OnRender() override;

    // The queries of engine/physics/physics.h, on this application's colliders. Each first brings the
    // bodies of objects moved since the last sync up to date: a query sees every collider where its
    // object is now.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 TriggerQuery triggers);
    int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                   LayerMask mask, TriggerQuery triggers);
    bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, TriggerQuery triggers);
    int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders, LayerMask mask,
                      TriggerQuery triggers);

    // Kept by the components as they join and leave the world.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// Rebuilds a collider's shape (its size changed).
    void ReshapeCollider(Collider& collider);
    /// Moves a collider's body to where its object is now (also done every step for moved objects).
    void SyncCollider(Collider& collider);
    /// The world's mesh for a collision mesh, registered on first use.
    MeshId MeshFor(const std::shared_ptr<const CollisionMesh>& mesh);

  private:
    void SyncBodies();
    void SyncForQueries();
    bool ToHit(const RayHit& rayHit, RaycastHit& hit) const;
    /// Takes `item` out of `list` (order is not kept).
    template <class T>
    static void Unlist(std::vector<T*>& list, T& item);
    void WriteBack();
    /// Builds the joints whose bodies are both in the world now.
    void BuildJoints();
    /// Lets go of every joint that holds `rigidbody` (it leaves the world); they wait to be built again.
    void ReleaseJointsOf(const Rigidbody& rigidbody);
    void Dispatch();
    BodyId CreateColliderBody(Collider& collider);
    /// The family of the body a collider of its own gets (BodyDesc::family).
    static uint64_t FamilyOf(const Collider& collider);
    /// The family of the nearest object at or above `from` with a trigger collider, 0 without one.
    static uint64_t FamilyAbove(const Transform& from);
    /// The rigid body in the world whose shape `collider` belongs in: the nearest one up the hierarchy
    /// (none for triggers and character capsules, or when the nearest one is out of the world).
    Rigidbody* OwnerOf(const Collider& collider) const;
    /// The colliders in the world that make the shape of `owner`, under `transform` in hierarchy order.
    static void GatherParts(const Transform& transform, const Rigidbody& owner,
                            std::vector<Collider*>& parts);
    /// Makes the rigid body's shape of every collider on its object and on children without a rigid body
    /// of their own; colliders that no longer belong get bodies of their own again.
    void RebuildShape(Rigidbody& rigidbody);
    void SyncRigidbody(Rigidbody& rigidbody);
    /// What a component is to the physics: 1 a collider, 2 a rigid body, 0 neither; found once per type.
    uint8_t KindOf(const Component& component);
    /// Calls `call` on every live component of `object` that has the hook, from a snapshot.
    template <class Call>
    void ForEachHooked(GameObject& object, bool trigger, Call&& call);

    PhysicsWorld world_;
    LayerTable layers_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Joint*> joints_;
    std::map<const CollisionMesh*, std::pair<std::shared_ptr<const CollisionMesh>, MeshId>> meshes_;
    std::vector<Handle<Component>> receivers_;
    std::vector<RayHit> rayHits_;
    std::vector<BodyId> overlapBodies_;
    std::vector<Handle<GameObject>> moved_;
    /// Inside SyncBodies, where the bounds of moved bodies wait for the end of the sync.
    bool syncing_ = false;
    std::unordered_map<const ComponentType*, uint8_t> kinds_;
    std::array<std::pair<const ComponentType*, uint8_t>, 64> kindCache_{};
    std::vector<ShapePart> partScratch_;
    Stats stats_;
    // The bodies written back by the last step, with their depth in the hierarchy.
    std::vector<std::pair<int, Rigidbody*>> awake_;
};

/// Makes "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody",
/// "CharacterController", "ConeTwistJoint" and "HingeJoint" known to content files, and collision meshes
/// loadable as assets.
void RegisterPhysicsComponents();

}  // namespace ls

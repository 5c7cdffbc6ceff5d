#pragma once
// The application's physics (GetSubsystem<PhysicsSystem>()): one PhysicsWorld holding a body for every
// active collider and rigid body. Each physics step it moves the bodies of colliders whose objects
// moved, simulates, writes the rigid bodies' poses back to their objects, and then calls the trigger
// and collision hooks of both objects of every new touch.
//
// The layer names and the collision matrix come from content/physics/layers.json: the application
// calls LoadLayers with its content folder when it starts (until then the built-in table holds).

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace ls {

class Collider;
class Component;
class GameObject;
class Rigidbody;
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

    /// The collider whose body this is, or nullptr (a body without a collider, or one gone stale).
    Collider* ColliderOf(BodyId body) const;

    // The queries of engine/physics/physics.h, on this application's colliders. Each first brings the
    // bodies of moved objects up to date, once a frame: a query sees every collider where its object
    // stood at the frame's first query or at the last physics step, whichever came later.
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
    void Dispatch();
    BodyId CreateColliderBody(Collider& collider);
    void SyncRigidbody(Rigidbody& rigidbody);
    /// Calls `call` on every live component of `object` that has the hook, from a snapshot.
    template <class Call>
    void ForEachHooked(GameObject& object, bool trigger, Call&& call);

    PhysicsWorld world_;
    LayerTable layers_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::map<const CollisionMesh*, std::pair<std::shared_ptr<const CollisionMesh>, MeshId>> meshes_;
    std::vector<Handle<Component>> receivers_;
    std::vector<RayHit> rayHits_;
    std::vector<BodyId> overlapBodies_;
    long syncedFrame_ = -1;
};

/// Makes "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody" and
/// "CharacterController" known to content files, and collision meshes loadable as assets.
void RegisterPhysicsComponents();

}  // namespace ls

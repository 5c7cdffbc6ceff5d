#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/component_type.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace ls {

namespace {

// A body's user data is the handle of the component that owns it.
uint64_t Pack(HandleId id) { return (uint64_t{id.index} << 32) | id.generation; }
HandleId Unpack(uint64_t value) {
    return HandleId{static_cast<uint32_t>(value >> 32), static_cast<uint32_t>(value & 0xFFFFFFFFu)};
}

}  // namespace

template <class T>
void PhysicsSystem::Unlist(std::vector<T*>& list, T& item) {
    const size_t index = item.registryIndex_;
    if (index >= list.size() || list[index] != &item) return;
    list[index] = list.back();
    list[index]->registryIndex_ = index;
    list.pop_back();
}

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::SetLayers(LayerTable layers) {
    layers_ = std::move(layers);
    world_.SetCollisionMatrix(layers_.collisionMatrix());
}

void PhysicsSystem::LoadLayers(const std::filesystem::path& contentDir) {
    SetLayers(LayerTable::Load(contentDir / kLayersFile));
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
    if (!world_.IsValid(body)) return nullptr;
    auto* collider = dynamic_cast<Collider*>(ResolveHandle(Unpack(world_.UserData(body))));
    return collider && collider->body_ == body ? collider : nullptr;
}

// --- Joining and leaving --------------------------------------------------------------------------

BodyId PhysicsSystem::CreateColliderBody(Collider& collider) {
    const Transform& transform = collider.transform();
    const Vec3 scale = transform.lossyScale();
    if (auto* character = dynamic_cast<CharacterController*>(&collider)) {
        CharacterDesc desc = character->Desc(transform.TransformPoint(collider.center_), scale);
        desc.layer = collider.gameObject().layer();
        desc.userData = Pack(collider.id());
        return world_.CreateCharacter(desc);
    }
    BodyDesc desc;
    desc.shape = collider.Shape(scale);
    desc.position = transform.position();
    desc.rotation = transform.rotation();
    desc.layer = collider.gameObject().layer();
    desc.isTrigger = collider.isTrigger_;
    desc.userData = Pack(collider.id());
    return world_.CreateBody(desc);
}

void PhysicsSystem::AddCollider(Collider& collider) {
    if (collider.body_) return;
    const Transform& transform = collider.transform();
    collider.syncedMatrix_ = transform.localToWorld();
    collider.syncedScale_ = transform.lossyScale();
    Rigidbody* rigidbody = collider.GetComponent<Rigidbody>();
    if (rigidbody && rigidbody->body_ && !rigidbody->collider_ &&
        !dynamic_cast<CharacterController*>(&collider)) {
        // The rigid body had no shape yet: this collider becomes its shape.
        collider.body_ = rigidbody->body_;
        world_.SetShape(collider.body_, collider.Shape(collider.syncedScale_));
        world_.SetTrigger(collider.body_, collider.isTrigger_);
        world_.SetUserData(collider.body_, Pack(collider.id()));
        collider.rigidbody_ = rigidbody;
        rigidbody->collider_ = &collider;
    } else {
        collider.body_ = CreateColliderBody(collider);
    }
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    if (!collider.body_) return;
    if (Rigidbody* rigidbody = collider.rigidbody_) {
        // The rigid body flies on without a shape.
        world_.SetShape(collider.body_, ShapeDesc{});
        world_.SetTrigger(collider.body_, false);
        world_.SetUserData(collider.body_, Pack(rigidbody->id()));
        rigidbody->collider_ = nullptr;
        rigidbody->syncedMatrix_ = collider.syncedMatrix_;
        collider.rigidbody_ = nullptr;
    } else {
        world_.DestroyBody(collider.body_);
    }
    collider.body_ = {};
    Unlist(colliders_, collider);
}

void PhysicsSystem::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.body_) return;
    const BodyType type = rigidbody.isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
    for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
        if (collider->body_ && !collider->rigidbody_ && !world_.IsCharacter(collider->body_)) {
            rigidbody.body_ = collider->body_;
            rigidbody.collider_ = collider;
            collider->rigidbody_ = &rigidbody;
            world_.SetType(rigidbody.body_, type);
            break;
        }
    }
    if (!rigidbody.body_) {
        const Transform& transform = rigidbody.transform();
        BodyDesc desc;
        desc.type = type;
        desc.position = transform.position();
        desc.rotation = transform.rotation();
        desc.layer = rigidbody.gameObject().layer();
        desc.userData = Pack(rigidbody.id());
        rigidbody.body_ = world_.CreateBody(desc);
        rigidbody.syncedMatrix_ = transform.localToWorld();
    }
    rigidbody.Apply();
    rigidbody.registryIndex_ = rigidbodies_.size();
    rigidbodies_.push_back(&rigidbody);
}

void PhysicsSystem::RemoveRigidbody(Rigidbody& rigidbody) {
    if (!rigidbody.body_) return;
    if (Collider* collider = rigidbody.collider_) {
        // The collider stays behind, still.
        world_.SetType(rigidbody.body_, BodyType::Static);
        collider->rigidbody_ = nullptr;
        rigidbody.collider_ = nullptr;
    } else {
        world_.DestroyBody(rigidbody.body_);
    }
    rigidbody.body_ = {};
    Unlist(rigidbodies_, rigidbody);
}

void PhysicsSystem::ReshapeCollider(Collider& collider) {
    if (!collider.body_) return;
    if (!world_.IsCharacter(collider.body_)) {
        world_.SetShape(collider.body_, collider.Shape(collider.syncedScale_));
        return;
    }
    // A character's capsule is made anew.
    world_.DestroyBody(collider.body_);
    collider.body_ = CreateColliderBody(collider);
}

MeshId PhysicsSystem::MeshFor(const std::shared_ptr<const CollisionMesh>& mesh) {
    if (!mesh) return {};
    auto found = meshes_.find(mesh.get());
    if (found != meshes_.end()) return found->second.second;
    const MeshId id = world_.CreateMesh(mesh->vertices, mesh->triangles);
    meshes_.emplace(mesh.get(), std::make_pair(mesh, id));
    return id;
}

// --- The step ---------------------------------------------------------------------------------------

void PhysicsSystem::SyncCollider(Collider& collider) {
    if (!collider.body_) return;
    const Transform& transform = collider.transform();
    const int layer = collider.gameObject().layer();
    if (world_.Layer(collider.body_) != layer) world_.SetLayer(collider.body_, layer);
    const Mat4& matrix = transform.localToWorld();
    if (matrix == collider.syncedMatrix_) return;
    collider.syncedMatrix_ = matrix;
    const Vec3 scale = transform.lossyScale();
    if (scale != collider.syncedScale_) {
        collider.syncedScale_ = scale;
        ReshapeCollider(collider);
    }
    if (world_.IsCharacter(collider.body_)) {
        world_.SetTransform(collider.body_, transform.TransformPoint(collider.center_), kQuatIdentity);
    } else {
        world_.SetTransform(collider.body_, transform.position(), transform.rotation());
    }
}

void PhysicsSystem::SyncRigidbody(Rigidbody& rigidbody) {
    const Transform& transform = rigidbody.transform();
    const int layer = rigidbody.gameObject().layer();
    if (world_.Layer(rigidbody.body_) != layer) world_.SetLayer(rigidbody.body_, layer);
    const Mat4& matrix = transform.localToWorld();
    if (matrix == rigidbody.syncedMatrix_) return;
    rigidbody.syncedMatrix_ = matrix;
    world_.SetTransform(rigidbody.body_, transform.position(), transform.rotation());
}

void PhysicsSystem::SyncBodies() {
    // Objects moved by their owners since the last step (or the last sync) move their bodies.
    for (Collider* collider : colliders_) SyncCollider(*collider);
    for (Rigidbody* rigidbody : rigidbodies_) {
        if (!rigidbody->collider_) SyncRigidbody(*rigidbody);
    }
    syncedFrame_ = Time::FrameCount();
}

void PhysicsSystem::SyncForQueries() {
    if (syncedFrame_ != Time::FrameCount()) SyncBodies();
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody* rigidbody : rigidbodies_) {
        if (rigidbody->isKinematic_ || world_.IsSleeping(rigidbody->body_)) continue;
        Transform& transform = rigidbody->transform();
        transform.SetPositionAndRotation(world_.Position(rigidbody->body_),
                                         world_.Rotation(rigidbody->body_));
        Mat4& synced = rigidbody->collider_ ? rigidbody->collider_->syncedMatrix_ : rigidbody->syncedMatrix_;
        synced = transform.localToWorld();
    }
}

template <class Call>
void PhysicsSystem::ForEachHooked(GameObject& object, bool trigger, Call&& call) {
    // A hook may add, remove or destroy components: walk a snapshot, checking each one before its call.
    receivers_.clear();
    for (const auto& component : object.components()) {
        const ComponentHooks& hooks = component->type().hooks;
        if ((trigger ? hooks.onTriggerEnter != nullptr : hooks.onCollisionEnter != nullptr) &&
            component->isActiveAndEnabled()) {
            receivers_.push_back(Handle<Component>(component.get()));
        }
    }
    for (const Handle<Component>& receiver : receivers_) {
        Component* component = receiver.Get();
        if (component && component->isActiveAndEnabled() && !call(*component)) return;
    }
}

void PhysicsSystem::Dispatch() {
    // The events stay put until the next step, whatever the hooks create or destroy.
    for (const ContactEvent& event : world_.ContactEvents()) {
        Collider* first = ColliderOf(event.a);
        Collider* second = ColliderOf(event.b);
        if (!first || !second) continue;
        const Handle<Collider> a(first);
        const Handle<Collider> b(second);
        if (event.kind == ContactKind::TriggerEnter) {
            auto tell = [&](GameObject& object, const Handle<Collider>& other) {
                ForEachHooked(object, true, [&](Component& component) {
                    Collider* entering = other.Get();
                    if (!entering || !entering->body_) return false;
                    component.type().hooks.onTriggerEnter(component, *entering);
                    return true;
                });
            };
            tell(first->gameObject(), b);
            if (a && b && b->body_) tell(b->gameObject(), a);
            continue;
        }
        auto tell = [&](GameObject& object, const Handle<Collider>& other, Vec3 normal, Vec3 otherVelocity) {
            ForEachHooked(object, false, [&](Component& component) {
                Collider* touching = other.Get();
                if (!touching || !touching->body_) return false;
                Collision collision;
                collision.collider = touching;
                collision.rigidbody = touching->attachedRigidbody();
                collision.point = event.point;
                collision.normal = normal;
                collision.relativeVelocity = otherVelocity;
                component.type().hooks.onCollisionEnter(component, collision);
                return true;
            });
        };
        tell(first->gameObject(), b, event.normal, -event.relativeVelocity);
        if (a && b && a->body_) tell(b->gameObject(), a, -event.normal, event.relativeVelocity);
    }
}

void PhysicsSystem::OnPhysicsStep(float dt) {
    SyncBodies();
    world_.Step(dt);
    WriteBack();
    Dispatch();
}

// --- Queries ----------------------------------------------------------------------------------------

bool PhysicsSystem::ToHit(const RayHit& rayHit, RaycastHit& hit) const {
    Collider* collider = ColliderOf(rayHit.body);
    if (!collider) return false;
    hit.point = rayHit.point;
    hit.normal = rayHit.normal;
    hit.distance = rayHit.distance;
    hit.collider = collider;
    return true;
}

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                            TriggerQuery triggers) {
    SyncForQueries();
    RayHit rayHit;
    return world_.Raycast(origin, direction, rayHit, maxDistance, mask, triggers) && ToHit(rayHit, hit);
}

int PhysicsSystem::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                              LayerMask mask, TriggerQuery triggers) {
    SyncForQueries();
    hits.clear();
    world_.RaycastAll(origin, direction, rayHits_, maxDistance, mask, triggers);
    for (const RayHit& rayHit : rayHits_) {
        RaycastHit hit;
        if (ToHit(rayHit, hit)) hits.push_back(hit);
    }
    return static_cast<int>(hits.size());
}

bool PhysicsSystem::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, TriggerQuery triggers) {
    SyncForQueries();
    RayHit rayHit;
    return world_.Linecast(start, end, rayHit, mask, triggers) && ToHit(rayHit, hit);
}

int PhysicsSystem::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders, LayerMask mask,
                                 TriggerQuery triggers) {
    SyncForQueries();
    colliders.clear();
    world_.OverlapSphere(center, radius, overlapBodies_, mask, triggers);
    for (BodyId body : overlapBodies_) {
        if (Collider* collider = ColliderOf(body)) colliders.push_back(collider);
    }
    return static_cast<int>(colliders.size());
}

// --- Registration -----------------------------------------------------------------------------------

void RegisterPhysicsComponents() {
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<MeshCollider>("MeshCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
    RegisterComponent<CharacterController>("CharacterController");
    RegisterAssetLoader<CollisionMesh>(&LoadCollisionMesh);
}

}  // namespace ls

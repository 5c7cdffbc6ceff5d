#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/application.h"
#include "engine/core/component_type.h"
#include "engine/core/draw_poses.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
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

Collider* PhysicsSystem::ColliderOf(BodyId body, int part) const {
    if (!world_.IsValid(body)) return nullptr;
    auto* collider = dynamic_cast<Collider*>(ResolveHandle(Unpack(world_.PartUserData(body, part))));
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
    desc.family = FamilyOf(collider);
    return world_.CreateBody(desc);
}

// A trigger's family is its object; a solid collider's (and a rigid body's), the nearest object at or
// above it with a trigger collider: a character's trigger capsule then never pairs with the limbs it
// carries.
uint64_t PhysicsSystem::FamilyOf(const Collider& collider) { return FamilyAbove(collider.transform()); }

uint64_t PhysicsSystem::FamilyAbove(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const auto* other = dynamic_cast<const Collider*>(component.get());
            if (other && other->isTrigger_) {
                const HandleId id = t->gameObject().id();
                return (uint64_t{id.index} << 32) | id.generation;
            }
        }
    }
    return 0;
}

namespace {

// PhysicsSystem::KindOf.
constexpr uint8_t kColliderKind = 1;
constexpr uint8_t kRigidbodyKind = 2;

/// Triggers and character capsules keep bodies of their own; other colliders join a rigid body.
bool CanBePart(const Collider& collider) {
    return !collider.isTrigger() && !dynamic_cast<const CharacterController*>(&collider);
}

bool Near(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f) return false;
    return true;
}

/// The Rigidbody component on the object, in the world or not.
Rigidbody* RigidbodyOn(const GameObject& object) {
    for (const auto& component : object.components())
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) return rigidbody;
    return nullptr;
}

}  // namespace

Rigidbody* PhysicsSystem::OwnerOf(const Collider& collider) const {
    if (!CanBePart(collider)) return nullptr;
    // The nearest object up the hierarchy with a rigid body; one out of the world owns nothing.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        if (Rigidbody* rigidbody = RigidbodyOn(t->gameObject()))
            return rigidbody->body_ ? rigidbody : nullptr;
    }
    return nullptr;
}

void PhysicsSystem::GatherParts(const Transform& transform, const Rigidbody& owner,
                                std::vector<Collider*>& parts) {
    for (const auto& component : transform.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->inWorld_ && CanBePart(*collider)) parts.push_back(collider);
    }
    for (const Transform* child : transform.children()) {
        // A child with a rigid body of its own owns its part of the tree, in the world or not.
        if (RigidbodyOn(child->gameObject()) && RigidbodyOn(child->gameObject()) != &owner) continue;
        GatherParts(*child, owner, parts);
    }
}

void PhysicsSystem::RebuildShape(Rigidbody& rigidbody) {
    std::vector<Collider*> parts;
    GatherParts(rigidbody.transform(), rigidbody, parts);
    // Colliders that left the shape (a trigger now) stand alone again.
    for (Collider* old : rigidbody.parts_) {
        if (std::find(parts.begin(), parts.end(), old) != parts.end() || old->rigidbody_ != &rigidbody)
            continue;
        old->rigidbody_ = nullptr;
        old->body_ = old->inWorld_ ? CreateColliderBody(*old) : BodyId{};
        old->syncedMatrix_ = old->transform().localToWorld();
    }
    rigidbody.collider_ = nullptr;
    const Transform& frame = rigidbody.transform();
    const Quat inverse = Inverse(frame.rotation());
    partScratch_.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        Collider& part = *parts[i];
        // A body of its own goes; one shared with the rigid body above stays with that one.
        if (part.body_ && !part.rigidbody_) world_.DestroyBody(part.body_);
        part.body_ = rigidbody.body_;
        part.rigidbody_ = &rigidbody;
        part.part_ = static_cast<int>(i);
        part.syncedMatrix_ = part.transform().localToWorld();
        part.syncedScale_ = part.transform().lossyScale();
        part.syncedRelative_ = glm::inverse(frame.localToWorld()) * part.syncedMatrix_;
        if (!rigidbody.collider_ && &part.gameObject() == &rigidbody.gameObject())
            rigidbody.collider_ = &part;
        ShapePart shape;
        shape.shape = part.Shape(part.syncedScale_);
        if (&part.gameObject() != &rigidbody.gameObject()) {
            shape.position = Rotate(inverse, part.transform().position() - frame.position());
            shape.rotation = inverse * part.transform().rotation();
        }
        shape.userData = Pack(part.id());
        partScratch_.push_back(shape);
    }
    rigidbody.parts_ = std::move(parts);
    if (partScratch_.empty()) {
        world_.SetShape(rigidbody.body_, ShapeDesc{});
        world_.SetUserData(rigidbody.body_, Pack(rigidbody.id()));
    } else {
        world_.SetShapes(rigidbody.body_, partScratch_);
        world_.SetUserData(rigidbody.body_, partScratch_.front().userData);
    }
    world_.SetTrigger(rigidbody.body_, false);
    rigidbody.Apply();  // the mass spreads over the new shape
}

void PhysicsSystem::AddCollider(Collider& collider) {
    if (collider.inWorld_) return;
    collider.inWorld_ = true;
    const Transform& transform = collider.transform();
    collider.syncedMatrix_ = transform.localToWorld();
    collider.syncedScale_ = transform.lossyScale();
    if (Rigidbody* owner = OwnerOf(collider)) {
        RebuildShape(*owner);
    } else {
        collider.body_ = CreateColliderBody(collider);
    }
    collider.transform().Watch();
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    if (!collider.inWorld_) return;
    collider.inWorld_ = false;
    if (Rigidbody* rigidbody = collider.rigidbody_) {
        // The rigid body flies on with its other parts, or without a shape.
        collider.body_ = {};
        collider.rigidbody_ = nullptr;
        if (rigidbody->collider_ == &collider) rigidbody->syncedMatrix_ = collider.syncedMatrix_;
        RebuildShape(*rigidbody);
    } else {
        world_.DestroyBody(collider.body_);
        collider.body_ = {};
    }
    collider.transform().Unwatch();
    Unlist(colliders_, collider);
}

void PhysicsSystem::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.body_) return;
    const Transform& transform = rigidbody.transform();
    BodyDesc desc;
    desc.type = rigidbody.isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
    desc.position = transform.position();
    desc.rotation = transform.rotation();
    desc.layer = rigidbody.gameObject().layer();
    desc.userData = Pack(rigidbody.id());
    desc.family = FamilyAbove(transform);
    rigidbody.body_ = world_.CreateBody(desc);
    rigidbody.syncedMatrix_ = transform.localToWorld();
    // Takes over the colliders of its object and of the children without a rigid body of their own,
    // from the rigid body above that held them until now, if any.
    RebuildShape(rigidbody);
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        if (Rigidbody* above = RigidbodyOn(t->gameObject())) {
            if (above->body_) RebuildShape(*above);
            break;
        }
    }
    rigidbody.transform().Watch();
    rigidbody.registryIndex_ = rigidbodies_.size();
    rigidbodies_.push_back(&rigidbody);
}

void PhysicsSystem::RemoveRigidbody(Rigidbody& rigidbody) {
    if (!rigidbody.body_) return;
    ReleaseJointsOf(rigidbody);
    // Its colliders stay behind, still, each with a body of its own (a rigid body that is off still
    // owns its part of the tree: none of it joins the rigid body above).
    std::vector<Collider*> parts = std::move(rigidbody.parts_);
    rigidbody.parts_.clear();
    world_.DestroyBody(rigidbody.body_);
    rigidbody.body_ = {};
    rigidbody.collider_ = nullptr;
    for (Collider* part : parts) {
        part->rigidbody_ = nullptr;
        part->body_ = part->inWorld_ ? CreateColliderBody(*part) : BodyId{};
        part->syncedMatrix_ = part->transform().localToWorld();
    }
    rigidbody.interpolating_ = false;
    std::erase_if(awake_, [&](const auto& entry) { return entry.second == &rigidbody; });
    rigidbody.transform().Unwatch();
    Unlist(rigidbodies_, rigidbody);
}

void PhysicsSystem::AddJoint(Joint& joint) {
    joint.registryIndex_ = joints_.size();
    joints_.push_back(&joint);
}

void PhysicsSystem::RemoveJoint(Joint& joint) {
    world_.DestroyJoint(joint.joint_);
    joint.joint_ = {};
    Unlist(joints_, joint);
}

void PhysicsSystem::ReleaseJointsOf(const Rigidbody& rigidbody) {
    for (Joint* joint : joints_) {
        if (!joint->joint_) continue;
        const Rigidbody* own = joint->GetComponent<Rigidbody>();
        if (own == &rigidbody || joint->connectedBody.Get() == &rigidbody) {
            world_.DestroyJoint(joint->joint_);
            joint->joint_ = {};
        }
    }
}

void PhysicsSystem::BuildJoints() {
    for (Joint* joint : joints_) {
        if (world_.IsValid(joint->joint_)) continue;
        const Rigidbody* own = joint->GetComponent<Rigidbody>();
        const Rigidbody* connected = joint->connectedBody.Get();
        // A connected body that was set and is gone (or out of the world) leaves the joint idle.
        if (!own || !own->body_ || (joint->connectedBody.id() && (!connected || !connected->body_))) continue;
        const Transform& transform = joint->transform();
        JointDesc desc;
        desc.body = own->body_;
        desc.connected = connected ? connected->body_ : BodyId{};
        desc.anchor = transform.TransformPoint(joint->anchor);
        desc.axis = transform.TransformDirection(joint->axis);
        desc.enableCollision = joint->enableCollision;
        joint->Limits(desc);
        joint->joint_ = world_.CreateJoint(desc);
    }
}

void PhysicsSystem::ReshapeCollider(Collider& collider) {
    if (!collider.inWorld_) return;
    if (Rigidbody* rigidbody = collider.rigidbody_) {
        RebuildShape(*rigidbody);
        return;
    }
    if (Rigidbody* owner = OwnerOf(collider)) {  // a trigger no more: it joins the rigid body
        world_.DestroyBody(collider.body_);
        collider.body_ = {};
        RebuildShape(*owner);
        return;
    }
    if (!world_.IsCharacter(collider.body_)) {
        world_.SetShape(collider.body_, collider.Shape(collider.syncedScale_));
        world_.SetTrigger(collider.body_, collider.isTrigger_);
        world_.SetFamily(collider.body_, FamilyOf(collider));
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
    if (Rigidbody* rigidbody = collider.rigidbody_;
        rigidbody && &collider.gameObject() != &rigidbody->gameObject()) {
        // A part on a child: only its place on the body matters; the body follows its own object.
        const Mat4& matrix = transform.localToWorld();
        if (matrix == collider.syncedMatrix_) return;
        collider.syncedMatrix_ = matrix;
        // A placement matrix has no projection: its inverse is the cheaper affine one.
        const Mat4 relative = glm::affineInverse(rigidbody->transform().localToWorld()) * matrix;
        if (Near(relative, collider.syncedRelative_) && transform.lossyScale() == collider.syncedScale_)
            return;
        // A kinematic body's animated limb moves in place; anything else is built again (the mass of a
        // dynamic body spreads over its new shape).
        if (rigidbody->isKinematic_ && transform.lossyScale() == collider.syncedScale_) {
            const Transform& frame = rigidbody->transform();
            const Quat inverse = Inverse(frame.rotation());
            const bool defer = syncing_;
            if (world_.MovePart(collider.body_, collider.part_,
                                Rotate(inverse, transform.position() - frame.position()),
                                inverse * transform.rotation(), !defer)) {
                collider.syncedRelative_ = relative;
                return;
            }
        }
        RebuildShape(*rigidbody);
        return;
    }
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
        world_.SetTransform(collider.body_, transform.position(), transform.rotation(), !syncing_);
    }
}

void PhysicsSystem::SyncRigidbody(Rigidbody& rigidbody) {
    const Transform& transform = rigidbody.transform();
    const int layer = rigidbody.gameObject().layer();
    if (world_.Layer(rigidbody.body_) != layer) world_.SetLayer(rigidbody.body_, layer);
    const Mat4& matrix = transform.localToWorld();
    if (matrix == rigidbody.syncedMatrix_) return;
    rigidbody.syncedMatrix_ = matrix;
    world_.SetTransform(rigidbody.body_, transform.position(), transform.rotation(), !syncing_);
}

void PhysicsSystem::SyncBodies() {
    // Only objects whose watched transforms moved (by their owners, or by the last write-back) since
    // the last sync: the cost follows what moved, not the number of bodies.
    Application::Current().TakeMovedObjects(moved_);
    syncing_ = true;
    for (const Handle<GameObject>& handle : moved_) {
        GameObject* object = handle.Get();
        if (!object) continue;
        for (const auto& component : object->components()) {
            const uint8_t kind = KindOf(*component);
            if (kind == kColliderKind) {
                auto& collider = static_cast<Collider&>(*component);
                if (!collider.body_) continue;
                SyncCollider(collider);
                ++stats_.bodiesSynced;
            } else if (kind == kRigidbodyKind) {
                auto& rigidbody = static_cast<Rigidbody&>(*component);
                if (!rigidbody.body_ || rigidbody.collider_) continue;
                SyncRigidbody(rigidbody);
                ++stats_.bodiesSynced;
            }
        }
    }
    syncing_ = false;
    // A body and its limbs move together: its bounds are made once, when the sync is done.
    world_.RefreshStaleBounds();
}

// A crowd moves hundreds of objects a frame: a look-up per type instead of two casts per component.
uint8_t PhysicsSystem::KindOf(const Component& component) {
    // Most look-ups hit a small table indexed by the type's address, before the map.
    const ComponentType* type = &component.type();
    auto& slot = kindCache_[(reinterpret_cast<uintptr_t>(type) >> 4) % kindCache_.size()];
    if (slot.first == type) return slot.second;
    auto [entry, fresh] = kinds_.try_emplace(type, uint8_t{0});
    if (fresh) {
        if (dynamic_cast<const Collider*>(&component))
            entry->second = kColliderKind;
        else if (dynamic_cast<const Rigidbody*>(&component))
            entry->second = kRigidbodyKind;
    }
    slot = {type, entry->second};
    return entry->second;
}

void PhysicsSystem::SyncForQueries() { SyncBodies(); }

void PhysicsSystem::WriteBack() {
    // Parents first, so that a body under another body (a ragdoll's bones) is placed after the one
    // it hangs from has moved.
    awake_.clear();
    for (Rigidbody* rigidbody : rigidbodies_) {
        rigidbody->interpolating_ = false;
        if (rigidbody->isKinematic_ || world_.IsSleeping(rigidbody->body_)) continue;
        int depth = 0;
        for (const Transform* t = rigidbody->transform().parent(); t; t = t->parent()) ++depth;
        awake_.emplace_back(depth, rigidbody);
    }
    // Bodies of one depth never hang from each other, so their order does not matter (and std::sort,
    // unlike stable_sort, allocates nothing).
    std::sort(awake_.begin(), awake_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, rigidbody] : awake_) {
        Transform& transform = rigidbody->transform();
        rigidbody->previousPosition_ = transform.position();
        rigidbody->previousRotation_ = transform.rotation();
        transform.SetPositionAndRotation(world_.Position(rigidbody->body_),
                                         world_.Rotation(rigidbody->body_));
        rigidbody->steppedPosition_ = transform.position();
        rigidbody->steppedRotation_ = transform.rotation();
        rigidbody->interpolating_ = true;
        Mat4& synced = rigidbody->collider_ ? rigidbody->collider_->syncedMatrix_ : rigidbody->syncedMatrix_;
        synced = transform.localToWorld();
    }
}

void PhysicsSystem::OnRender() {
    DrawPoses& poses = Application::Current().GetSubsystem<DrawPoses>();
    poses.Clear();
    const float fraction = Time::StepFraction();
    for (const auto& [depth, rigidbody] : awake_) {
        if (!rigidbody->interpolating_) continue;
        const Transform& transform = rigidbody->transform();
        const Vec3 position = transform.position();
        const Quat rotation = transform.rotation();
        // Moved by hand since the step: drawn where it was put.
        if (position != rigidbody->steppedPosition_ || rotation != rigidbody->steppedRotation_) continue;
        const Vec3 drawnPosition = Lerp(rigidbody->previousPosition_, position, fraction);
        const Quat drawnRotation = Slerp(rigidbody->previousRotation_, rotation, fraction);
        if (drawnPosition == position && drawnRotation == rotation) continue;
        // World to world: undo the simulated pose, then take the drawn one.
        const Mat4 correction = TRS(drawnPosition, drawnRotation * Inverse(rotation), kVec3One) *
                                TRS(-position, kQuatIdentity, kVec3One);
        poses.Set(transform, correction);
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
        Collider* first = ColliderOf(event.a, event.partA);
        Collider* second = ColliderOf(event.b, event.partB);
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
    ++stats_.steps;
    SyncBodies();
    if (!joints_.empty()) BuildJoints();
    world_.Step(dt);
    WriteBack();
    Dispatch();
}

// --- Queries ----------------------------------------------------------------------------------------

bool PhysicsSystem::ToHit(const RayHit& rayHit, RaycastHit& hit) const {
    Collider* collider = ColliderOf(rayHit.body, rayHit.part);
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
    RegisterComponent<ConeTwistJoint>("ConeTwistJoint").Requires<Rigidbody>();
    RegisterComponent<HingeJoint>("HingeJoint").Requires<Rigidbody>();
    RegisterAssetLoader<CollisionMesh>(&LoadCollisionMesh);
}

}  // namespace ls

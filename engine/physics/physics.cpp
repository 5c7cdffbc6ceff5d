#include "engine/physics/physics.h"

#include "engine/core/application.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"

namespace ls {

namespace {

PhysicsSystem& System() { return Application::Current().GetSubsystem<PhysicsSystem>(); }

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }

Transform& RaycastHit::transform() const { return collider->transform(); }

namespace Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             TriggerQuery triggers) {
    return System().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
               TriggerQuery triggers) {
    return System().RaycastAll(origin, direction, hits, maxDistance, mask, triggers);
}

void SortByDistance(std::span<RaycastHit> hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, TriggerQuery triggers) {
    return System().Linecast(start, end, hit, mask, triggers);
}

int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders, LayerMask mask,
                  TriggerQuery triggers) {
    return System().OverlapSphere(center, radius, colliders, mask, triggers);
}

int NameToLayer(std::string_view name) { return System().layers().NameToLayer(name); }

std::string_view LayerToName(int layer) { return System().layers().LayerToName(layer); }

LayerMask GetMask(std::initializer_list<std::string_view> names) { return System().layers().GetMask(names); }

Vec3 Gravity() { return System().world().gravity(); }

void SetGravity(Vec3 gravity) { System().world().SetGravity(gravity); }

}  // namespace Physics

}  // namespace ls

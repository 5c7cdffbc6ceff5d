/*
 * Gives game code free functions for physics queries, layer names and gravity. Nearly all of them
 * look up the current application's physics system on each call and forward to it, so no system is
 * cached here and a change of application takes effect at the next call. Sorting hits is the
 * exception: it works only on the span it is given.
 */
#include "engine/physics/physics.h"

#include "engine/core/application.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"

namespace ls {

namespace {

PhysicsSystem& System() { return Application::Current().GetSubsystem<PhysicsSystem>(); }

}  // namespace

// Needs a hit filled by a query; a default-constructed one has a null collider.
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
    // Insertion sort: stable, in place and allocation-free (std::stable_sort takes a buffer from the
    // heap); a ray meets few colliders, so its quadratic worst case never shows.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        // Copied out first, because the shifting below overwrites this slot.
        const RaycastHit hit = hits[i];
        std::size_t j = i;
        // The strict comparison keeps ties in order. For distances 5, 2, 5 the 2 moves ahead of
        // the first 5, and the last 5 stays behind it.
        for (; j > 0 && hit.distance < hits[j - 1].distance; --j) hits[j] = hits[j - 1];
        hits[j] = hit;
    }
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

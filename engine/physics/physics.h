#pragma once
// Physics queries for game code: ray casts (nearest hit and every hit), line casts and sphere
// overlaps against the colliders of the current application, each with a layer mask. Without a mask
// they leave out layer 2, "Ignore Raycast". A ray that starts inside a collider does not hit it.
//
//   RaycastHit hit;
//   if (Physics::Raycast(muzzle, transform().forward(), hit)) hit.collider->gameObject() ...

#include <span>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace ls {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray or line met a collider. Valid for the frame it was made in: keep the collider by handle
/// if it must live longer.
struct RaycastHit {
    /// World point of the hit, metres.
    Vec3 point = kVec3Zero;
    /// Unit surface normal at the hit, facing the ray.
    Vec3 normal = kVec3Zero;
    /// From the ray's origin to the point, metres.
    float distance = 0.0f;
    /// The collider hit (never null in a hit a query returned).
    Collider* collider = nullptr;

    /// The collider's rigid body, or nullptr.
    Rigidbody* rigidbody() const;
    /// The transform of the collider's object.
    Transform& transform() const;
};

namespace Physics {

/// The nearest collider along the ray within maxDistance metres (kInfiniteDistance: no limit). False,
/// with `hit` untouched, when there is none. `direction` need not be unit length; zero finds nothing.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
             LayerMask mask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Collide);
/// Every collider the ray hits within maxDistance, one hit each (its nearest), in no particular order:
/// sort with SortByDistance. `hits` is cleared first; returns the number of hits.
int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
               float maxDistance = kInfiniteDistance, LayerMask mask = kDefaultRaycastLayers,
               TriggerQuery triggers = TriggerQuery::Collide);
/// Orders hits nearest first (equal distances keep their order), in place, allocating nothing.
void SortByDistance(std::span<RaycastHit> hits);
/// The collider nearest to `start` on the segment from start to end.
bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
              TriggerQuery triggers = TriggerQuery::Collide);
/// Every collider touching or inside the sphere, in no particular order. `colliders` is cleared first;
/// returns the number found.
int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders,
                  LayerMask mask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Collide);

/// The layer with that name in the game's layer file, or -1.
int NameToLayer(std::string_view name);
/// The name of a layer, empty when it has none.
std::string_view LayerToName(int layer);
/// The mask of the named layers (a name no layer has is left out, with a log line).
LayerMask GetMask(std::initializer_list<std::string_view> names);
/// World gravity, m/s²; (0, -9.81, 0) by default.
Vec3 Gravity();
void SetGravity(Vec3 gravity);

}  // namespace Physics

}  // namespace ls

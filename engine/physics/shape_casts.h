#pragma once
// Exact ray tests against the primitive shapes, for the queries and for sweeping a character's upright
// capsule (which becomes a ray against a grown shape). Bullet's general tests iterate and miss or
// invent hits by a few millimetres on grazing rays; these are exact and several times faster.
//
// Each works in the shape's own frame: `origin` and the unit `direction` are brought there first. A ray
// that starts inside (or on) the shape finds nothing. `limit` is the longest distance that counts.

#include <LinearMath/btVector3.h>

namespace ls {

/// Where a ray enters a shape: distance along the ray and the unit outward normal there.
struct ShapeHit {
    float distance = 0.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};
    /// The child of a compound shape that was hit (0 otherwise).
    int part = 0;
};

/// A ball of `radius` around `centre`.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, float radius,
               float limit, ShapeHit& hit);
/// A box of half extents `half` around the frame's origin.
bool RayBox(const btVector3& origin, const btVector3& direction, const btVector3& half, float limit,
            ShapeHit& hit);
/// A capsule around the frame's origin whose core segment runs ±halfHeight along axis `upAxis` (0-2).
bool RayCapsule(const btVector3& origin, const btVector3& direction, int upAxis, float halfHeight,
                float radius, float limit, ShapeHit& hit);
/// A box of half extents `half` grown by `radius` all round (flat faces, round edges and corners).
bool RayRoundedBox(const btVector3& origin, const btVector3& direction, const btVector3& half, float radius,
                   float limit, ShapeHit& hit);

}  // namespace ls

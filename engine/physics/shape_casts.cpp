#include "engine/physics/shape_casts.h"

#include <algorithm>
#include <cmath>

namespace ls {

bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, float radius,
               float limit, ShapeHit& hit) {
    const btVector3 offset = origin - centre;
    if (offset.length2() <= radius * radius) return false;
    const float b = offset.dot(direction);
    if (b > 0.0f) return false;
    // Measured from the point of the line nearest the centre, which stays precise for far-off origins.
    const btVector3 nearest = offset - direction * b;
    const float h = radius * radius - nearest.length2();
    if (h < 0.0f) return false;
    const float t = -b - std::sqrt(h);
    if (t > limit) return false;
    hit.distance = std::max(t, 0.0f);
    hit.normal = (offset + direction * hit.distance) / radius;
    return true;
}

bool RayBox(const btVector3& origin, const btVector3& direction, const btVector3& half, float limit,
            ShapeHit& hit) {
    float enter = 0.0f;
    float exit = limit;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float t0 = (-half[axis] - origin[axis]) * inverse;
        float t1 = (half[axis] - origin[axis]) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (enterAxis < 0) return false;  // the origin is inside the box
    hit.distance = enter;
    hit.normal.setZero();
    hit.normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RayCapsule(const btVector3& origin, const btVector3& direction, int upAxis, float halfHeight,
                float radius, float limit, ShapeHit& hit) {
    btVector3 bottom(0.0f, 0.0f, 0.0f);
    bottom[upAxis] = -halfHeight;
    btVector3 top(0.0f, 0.0f, 0.0f);
    top[upAxis] = halfHeight;
    // Inside when closer to the core segment than the radius.
    const float along = std::clamp(origin[upAxis], -halfHeight, halfHeight);
    btVector3 nearest(0.0f, 0.0f, 0.0f);
    nearest[upAxis] = along;
    if ((origin - nearest).length2() <= radius * radius) return false;

    // The capsule is the union of a cylinder and two balls: the ray enters it where it first enters one.
    bool found = false;
    btVector3 flatOrigin = origin;
    flatOrigin[upAxis] = 0.0f;
    btVector3 flatDirection = direction;
    flatDirection[upAxis] = 0.0f;
    const float across = flatDirection.length();
    if (across > 1e-6f) {
        // The side of the cylinder, solved in the plane across the axis as for a ball.
        const btVector3 unit = flatDirection / across;
        const float b = flatOrigin.dot(unit);
        const btVector3 nearestPoint = flatOrigin - unit * b;
        const float h = radius * radius - nearestPoint.length2();
        if (h >= 0.0f) {
            const float t = (-b - std::sqrt(h)) / across;
            const float height = origin[upAxis] + t * direction[upAxis];
            if (t >= 0.0f && t <= limit && std::abs(height) <= halfHeight) {
                hit.distance = t;
                hit.normal = (flatOrigin + flatDirection * t) / radius;
                found = true;
            }
        }
    }
    for (const btVector3& end : {bottom, top}) {
        ShapeHit cap;
        if (RaySphere(origin, direction, end, radius, found ? hit.distance : limit, cap)) {
            hit = cap;
            found = true;
        }
    }
    return found;
}

bool RayRoundedBox(const btVector3& origin, const btVector3& direction, const btVector3& half, float radius,
                   float limit, ShapeHit& hit) {
    const btVector3 outside(std::max(std::abs(origin.x()) - half.x(), 0.0f),
                            std::max(std::abs(origin.y()) - half.y(), 0.0f),
                            std::max(std::abs(origin.z()) - half.z(), 0.0f));
    if (outside.length2() <= radius * radius) return false;
    // The grown box is the union of the box grown along each axis alone (its faces) and a capsule on
    // each of the twelve edges (its rounded edges and corners): the ray enters it where it first enters
    // one of them.
    bool found = false;
    float nearest = limit;
    auto take = [&](bool hitIt, const ShapeHit& candidate) {
        if (hitIt && candidate.distance <= nearest) {
            hit = candidate;
            nearest = candidate.distance;
            found = true;
        }
    };
    for (int axis = 0; axis < 3; ++axis) {
        btVector3 grown = half;
        grown[axis] += radius;
        ShapeHit face;
        take(RayBox(origin, direction, grown, nearest, face), face);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                btVector3 edge(0.0f, 0.0f, 0.0f);
                edge[u] = su * half[u];
                edge[v] = sv * half[v];
                ShapeHit round;
                take(RayCapsule(origin - edge, direction, axis, half[axis], radius, nearest, round), round);
            }
        }
    }
    return found;
}

}  // namespace ls

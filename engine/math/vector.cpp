/*
 * Computes lengths, angles, projections and interpolation for 3D and 2D vectors, building the
 * larger helpers from Magnitude, Dot and Cross and testing lengths before dividing by them, so
 * that zero-length input gives a defined result.
 */
#include "engine/math/vector.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/scalar.h"

namespace ls {

float Distance(Vec3 a, Vec3 b) { return Magnitude(b - a); }

float Magnitude(Vec3 v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vec3 Normalized(Vec3 v) {
    float length = Magnitude(v);
    return length > kEpsilon ? v / length : kVec3Zero;
}

float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }

Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    Vec3 toTarget = target - current;
    float distance = Magnitude(toTarget);
    // The zero test matters when maxDistanceDelta is negative: the first test then fails even at
    // the target, and the division below would be 0 / 0.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Angle(Vec3 from, Vec3 to) {
    float lengths = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (lengths < kEpsilon * kEpsilon) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN,
    // hence the clamp.
    return std::acos(Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Sign(0) is 1, so exactly opposite directions, whose cross product is zero, give +180.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    float normalSqr = SqrMagnitude(planeNormal);
    if (normalSqr < kEpsilon * kEpsilon) return v;
    // Dividing by the squared length cancels the normal's own length: v (1, 2, 0) with normal (0,
    // 2, 0) gives 4 / 4 = 1, leaving (1, 0, 0).
    return v - planeNormal * (Dot(v, planeNormal) / normalSqr);
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    float normalSqr = SqrMagnitude(onNormal);
    if (normalSqr < kEpsilon * kEpsilon) return kVec3Zero;
    return onNormal * (Dot(v, onNormal) / normalSqr);
}

Vec3 Reflect(Vec3 inDirection, Vec3 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vec3 Scale(Vec3 a, Vec3 b) { return a * b; }

float Distance(Vec2 a, Vec2 b) { return Magnitude(b - a); }

float Magnitude(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec2 Normalized(Vec2 v) {
    float length = Magnitude(v);
    return length > kEpsilon ? v / length : Vec2(0.0f, 0.0f);
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace ls

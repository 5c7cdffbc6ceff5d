#pragma once

// Vector helpers. Angles are in degrees; lengths in whatever unit the vectors carry (metres for positions).

#include "engine/math/types.h"

namespace ls {

/// Distance between two points.
float Distance(Vec3 a, Vec3 b);
/// Length of `v`.
float Magnitude(Vec3 v);
/// Squared length of `v`: cheaper than Magnitude for comparing lengths.
float SqrMagnitude(Vec3 v);
/// `v` scaled to length 1; the zero vector when `v` is shorter than kEpsilon (never NaN).
Vec3 Normalized(Vec3 v);
/// Dot product.
float Dot(Vec3 a, Vec3 b);
/// Cross product with GLM's formula: Cross(kVec3Right, kVec3Up) is kVec3Forward in our axes.
Vec3 Cross(Vec3 a, Vec3 b);
/// a + (b - a) * t with t clamped to [0, 1].
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`, without overshooting.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
/// The unsigned angle between two directions in degrees, in [0, 180]; 0 when either is (near) zero.
float Angle(Vec3 from, Vec3 to);
/// Angle(from, to) with the sign of the turn about `axis`: positive when rotating `from` about `axis`
/// by a positive angle (AngleAxis) brings it towards `to`. Result in [-180, 180].
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// `v` with its component along `planeNormal` removed; `v` itself when the normal is (near) zero.
/// The normal need not be unit length.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
/// The part of `v` along `onNormal`; zero when onNormal is (near) zero. onNormal need not be unit length.
Vec3 Project(Vec3 v, Vec3 onNormal);
/// `inDirection` mirrored off a surface with unit normal `inNormal`. Pitfall: the normal must be unit length.
Vec3 Reflect(Vec3 inDirection, Vec3 inNormal);
/// Component-wise product (a.x * b.x, a.y * b.y, a.z * b.z).
Vec3 Scale(Vec3 a, Vec3 b);

/// Distance between two 2D points.
float Distance(Vec2 a, Vec2 b);
/// Length of a 2D vector.
float Magnitude(Vec2 v);
/// `v` scaled to length 1; the zero vector when `v` is shorter than kEpsilon.
Vec2 Normalized(Vec2 v);
/// a + (b - a) * t with t clamped to [0, 1].
Vec2 Lerp(Vec2 a, Vec2 b, float t);

}  // namespace ls

#pragma once

// Rotations. Angles are in degrees. An Euler triple is (x pitch, y yaw, z roll) and means
// R = Ry(y) * Rx(x) * Rz(z): roll first, then pitch, then yaw, each about the world axes.
// Every rotation here uses GLM's formulas, so AngleAxis(90, kVec3Up) turns +Z (forward) into +X (right),
// AngleAxis(90, kVec3Right) turns +Z into -Y (pitching down), AngleAxis(90, kVec3Forward) turns +X into +Y.

#include "engine/math/types.h"

namespace ls {

/// The rotation for Euler angles in degrees (x pitch, y yaw, z roll), composed as Ry * Rx * Rz.
Quat Euler(Vec3 degrees);
/// Euler(Vec3(x, y, z)).
Quat Euler(float x, float y, float z);
/// The Euler angles of `q` in degrees, each in [0, 360), such that Euler(EulerAngles(q)) is q (up to
/// float error). Pitch comes back in [0, 90] or [270, 360), so Euler(180, 0, 0) reads back as
/// (0, 180, 180). At pitch +-90 (gimbal lock) yaw and roll are not separable: roll reads 0 and yaw
/// carries the whole turn about the vertical.
Vec3 EulerAngles(Quat q);
/// A rotation of `degrees` about `axis` (need not be unit length; a zero axis gives the identity).
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that points +Z along `forward` and keeps +Y as close to `up` as possible. A zero
/// forward gives the identity; an `up` parallel to forward gives the shortest turn from +Z to forward.
Quat LookRotation(Vec3 forward, Vec3 up = kVec3Up);
/// The shortest rotation that turns direction `from` into direction `to` (neither need be unit length).
/// Opposite directions give a half turn about some perpendicular axis; a zero input gives the identity.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Normalised linear blend of two rotations along the shortest way; t clamped to [0, 1]. Cheaper than
/// Slerp, with uneven angular speed.
Quat Lerp(Quat a, Quat b, float t);
/// Spherical blend at constant angular speed along the shortest way; t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// The angle in degrees, in [0, 180], of the turn that takes rotation a to rotation b.
float Angle(Quat a, Quat b);
/// `from` turned towards `to` by at most `maxDegrees`, without overshooting.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// The opposite rotation.
Quat Inverse(Quat q);
/// `v` turned by `q` (same as GLM's `q * v`).
Vec3 Rotate(Quat q, Vec3 v);
/// The direction +Z points to after `q`.
Vec3 Forward(Quat q);
/// The direction +Y points to after `q`.
Vec3 Up(Quat q);
/// The direction +X points to after `q`.
Vec3 Right(Quat q);
/// The matrix that scales by `scale`, then rotates by `rot`, then moves by `pos`: local to parent space.
Mat4 TRS(Vec3 pos, Quat rot, Vec3 scale);

}  // namespace ls

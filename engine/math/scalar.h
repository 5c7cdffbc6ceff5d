#pragma once

// Scalar helpers for gameplay code: clamping, interpolation, angles in degrees, damping, rounding.

#include <limits>

namespace ls {

/// Multiply degrees by this to get radians.
inline constexpr float kDeg2Rad = 0.017453292519943295f;
/// Multiply radians by this to get degrees.
inline constexpr float kRad2Deg = 57.29577951308232f;
/// Lengths and differences below this count as zero (a direction shorter than this has no direction).
inline constexpr float kEpsilon = 1e-5f;

/// `v` limited to [min, max]. Pitfall: with min > max the result is max.
float Clamp(float v, float min, float max);
/// `v` limited to [min, max]. Pitfall: with min > max the result is max.
int Clamp(int v, int min, int max);
/// `v` limited to [0, 1].
float Clamp01(float v);

/// a + (b - a) * t with t first clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b - a) * t for any t (extrapolates outside [0, 1]).
float LerpUnclamped(float a, float b, float t);
/// Where `value` lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// `current` moved towards `target` by at most `maxDelta` without overshooting. A negative maxDelta
/// moves away from the target.
float MoveTowards(float current, float target, float maxDelta);

/// `t` wrapped into [0, length) (for negative t as well: Repeat(-1, 3) is 2). length must be > 0.
float Repeat(float t, float length);
/// `t` bouncing between 0 and `length`: rises 0..length, falls back to 0, and so on.
float PingPong(float t, float length);

/// The shortest signed turn from `current` to `target`, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Lerp between two angles in degrees along the shortest way round; t clamped to [0, 1]. The result is
/// not wrapped (LerpAngle(350, 10, 0.5) is 360).
float LerpAngle(float a, float b, float t);
/// MoveTowards for angles in degrees, along the shortest way round. Returns exactly `target` once
/// within maxDelta of it.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Moves `current` towards `target` like a critically damped spring that arrives in about `smoothTime`
/// seconds, without overshooting a target it is approaching. `velocity` (units per second) carries the
/// state between calls: keep it in a field, start it at 0. The speed is capped at `maxSpeed`. A
/// deltaTime <= 0 returns current and leaves velocity untouched.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

/// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond
/// the int range saturate; NaN gives 0.
int RoundToInt(float v);
/// The nearest whole number as a float, halves to the even neighbour.
float Round(float v);
/// 1 for v >= 0 (including -0), else -1.
float Sign(float v);
/// True when a and b differ by no more than a few units in their last place, or by at most kEpsilon
/// near zero. Use it in place of == on computed floats.
bool Approximately(float a, float b);

}  // namespace ls

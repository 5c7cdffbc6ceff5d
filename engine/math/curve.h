#pragma once

// Authored curves: a value over time (fades, recoil, ease in and out).

#include <vector>

namespace ls {

/// One point of an AnimationCurve. Tangents are slopes (value units per time unit).
struct Keyframe {
    /// When, in the curve's time unit (usually seconds or a 0..1 fraction).
    float time = 0;
    /// The curve's value at `time`.
    float value = 0;
    /// Slope arriving at this key from the left.
    float inTangent = 0;
    /// Slope leaving this key to the right.
    float outTangent = 0;
};

/// A curve through keyframes, cubic Hermite between neighbouring keys.
class AnimationCurve {
  public:
    /// The keys, in increasing time. AddKey keeps that order; code that fills the vector directly must
    /// too (Evaluate assumes it, and never reads out of bounds if it is broken).
    std::vector<Keyframe> keys;

    /// Inserts `key` at its place in time and returns its index, or -1 (and leaves the curve as it was)
    /// when a key already sits at exactly that time.
    int AddKey(Keyframe key);
    /// AddKey with flat tangents.
    int AddKey(float time, float value);

    /// The value at time `t`: 0 for an empty curve, the first key's value at and before the first key,
    /// the last key's value at and after the last. Between keys a and b it is the cubic Hermite with
    /// slopes a.outTangent and b.inTangent.
    float Evaluate(float t) const;

    /// A straight line from (t0, v0) to (t1, v1), held flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-curve from (t0, v0) to (t1, v1) with flat ends (smoothstep shape).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The value `v` from t0 to t1 (and everywhere else).
    static AnimationCurve Constant(float t0, float t1, float v);
};

}  // namespace ls

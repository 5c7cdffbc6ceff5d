/*
 * Builds curves as time-sorted keys and samples them. The factory functions all insert through
 * AddKey, which keeps the order that Evaluate's binary search depends on.
 */
#include "engine/math/curve.h"

#include <algorithm>

namespace ls {

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // `at` is the first key not earlier than the new one, so it is the only place a duplicate time
    // can be.
    if (at != keys.end() && at->time == key.time) return -1;
    // Taken before the insert, which may invalidate `at`.
    auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key after t; it is neither the first nor past the end, given the checks above.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    if (next == keys.begin() || next == keys.end()) return keys.back().value;  // keys out of order
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // `s` runs from 0 to 1 across the segment. Tangents are slopes per time unit, so they are
    // scaled by `span` below. EaseInOut(0, 0, 2, 10) at t = 0.5 has s = 0.25 and gives 0.15625 *
    // 10 = 1.5625.
    float s = (t - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal end slopes reduce the cubic to a straight line. When t0 equals t1 the second AddKey is
    // refused, leaving a constant v0.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    AnimationCurve curve;
    curve.AddKey(Keyframe{t0, v0, slope, slope});
    curve.AddKey(Keyframe{t1, v1, slope, slope});
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    curve.AddKey(t0, v0);
    curve.AddKey(t1, v1);
    return curve;
}

// With equal values and flat tangents the two value weights sum to 1, so the result stays at v.
AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return EaseInOut(t0, v, t1, v); }

}  // namespace ls

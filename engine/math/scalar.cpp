#include "engine/math/scalar.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ls {

float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }

int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    // Rounding can land a hair outside [0, length) (Repeat(-1e-7, 360) computes as 360): both ends
    // mean the start of the cycle.
    return r < 0.0f || r >= length ? 0.0f : r;
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    // Critically damped spring, integrated with a Pade approximation of exp(-omega * dt) that stays
    // stable for any time step.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never pass the goal: arriving there stops the motion.
    if ((goal - current > 0.0f) == (result > goal)) {
        result = goal;
        velocity = 0.0f;
    }
    return result;
}

float Round(float v) {
    float r = std::round(v);  // halves away from zero
    // v - trunc(v) is exact in float, so this catches every true half and nothing else.
    if (std::fabs(v - std::trunc(v)) == 0.5f && std::fmod(r, 2.0f) != 0.0f) r -= std::copysign(1.0f, v);
    return r;
}

int RoundToInt(float v) {
    if (std::isnan(v)) return 0;
    float r = Round(v);
    // 2^31 is exact in float; anything at or beyond it does not fit an int.
    if (r >= 2147483648.0f) return INT_MAX;
    if (r < -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon);
    return std::fabs(b - a) <= tolerance;
}

}  // namespace ls

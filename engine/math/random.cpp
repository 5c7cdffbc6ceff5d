#include "engine/math/random.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"

namespace ls {
namespace {

// PCG32's multiplier and one fixed odd stream increment: one stream is all the game needs.
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    state = 0;
    NextUInt();
    state += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the low values that would make some results more likely than others under `% span`.
    uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::Range(float min, float max) {
    float r = min + (max - min) * Value();
    // Rounding in the line above may step just past an end.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

Vec3 Random::InsideUnitSphere() {
    // Rejection from the cube keeps the points uniform and needs no trigonometry.
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        // Points very near the centre would magnify rounding into a biased direction.
        if (SqrMagnitude(p) > 1e-4f) return Normalized(p);
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Quat Random::RotationUniform() {
    // Points uniform in the 4D ball, pushed out to its surface, are uniform rotations.
    for (;;) {
        Quat q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float lengthSqr = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (lengthSqr > 1e-4f && lengthSqr <= 1.0f) return q / std::sqrt(lengthSqr);
    }
}

}  // namespace ls

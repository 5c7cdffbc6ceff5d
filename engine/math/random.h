#pragma once

// The engine's random generator: PCG32 (64-bit state, 32-bit output) written out here, so a given seed
// gives the same numbers on every platform and standard library. Every method draws from integer
// arithmetic, +, -, *, / and sqrt only (no library sin or cos), so results are bit-identical wherever
// floats are IEEE-754 single precision.

#include <cstdint>

#include "engine/math/types.h"

namespace ls {

/// A seeded, deterministic random number generator. Not for cryptography.
class Random {
  public:
    /// A generator started from `seed` (equal seeds give equal sequences).
    explicit Random(uint64_t seed = 0);

    /// Restarts the sequence from `seed`.
    void Seed(uint64_t seed);

    /// The next raw 32-bit number; every other draw is built from these.
    uint32_t NextUInt();
    /// An integer in [min, max): max is excluded, every value equally likely. Returns min when max <= min.
    int Range(int min, int max);
    /// A float in [min, max], both ends included. With max < min the result lies in [max, min].
    float Range(float min, float max);
    /// A float in [0, 1], both ends included (24-bit resolution).
    float Value();
    /// A point uniformly inside the sphere of radius 1 (surface included).
    Vec3 InsideUnitSphere();
    /// A direction of length 1, uniform over the sphere.
    Vec3 OnUnitSphere();
    /// A point uniformly inside the disc of radius 1 (edge included).
    Vec2 InsideUnitCircle();
    /// A unit quaternion uniform over all rotations.
    Quat RotationUniform();

  private:
    uint64_t state = 0;
};

}  // namespace ls

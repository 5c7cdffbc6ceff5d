/*
 * Checks that the random generator repeats exactly from a seed and that each kind of draw keeps to
 * its bounds. The raw 32-bit output is pinned to known numbers, and the other draws are checked by
 * range, length or coverage. The seeds are fixed, so the statistical checks give the same result
 * on every run.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <glm/ext/quaternion_geometric.hpp>
#include <initializer_list>
#include <vector>

#include "engine/math/vector.h"

namespace ls {
namespace {

// One of each draw, so a change to any of them shows up.
std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        // Integer arguments pick the overload that excludes its maximum; the float call below
        // picks the one that may reach it.
        out.push_back(float(random.Range(-5, 5)));
        out.push_back(random.Range(-2.0f, 3.0f));
        out.push_back(random.Value());
        out.push_back(random.InsideUnitSphere().z);
        out.push_back(random.OnUnitSphere().y);
        out.push_back(random.InsideUnitCircle().x);
        out.push_back(random.RotationUniform().w);
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(Draws(a), Draws(b));
    Random c(1235);
    EXPECT_NE(Draws(c), Draws(b));
    // By now a has made one pass of draws and b two, so equal results show that Seed restarts the
    // sequence wherever the generator stood.
    a.Seed(1234);
    b.Seed(1234);
    EXPECT_EQ(Draws(a), Draws(b));
}

TEST(Random, RawOutputIsPinnedForEveryPlatform) {
    // PCG32 (XSH RR) with this seeding; computed independently of this code.
    Random random(42);
    const uint32_t expected[] = {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u};
    for (uint32_t e : expected) EXPECT_EQ(random.NextUInt(), e);
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    Random random(7);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}}) {
        // One counter for each allowed value; {10, 11} allows only 10. With 2000 draws over at
        // most four values, a zero count means a value is never produced.
        std::vector<int> seen(size_t(c.max - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int r = random.Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            ++seen[size_t(r - c.min)];
        }
        for (int count : seen) EXPECT_GT(count, 0);
    }
    // An empty or reversed integer range returns its minimum.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // INT_MAX - INT_MIN is 2^32 - 1, too large for an int.
        int r = random.Range(INT_MIN, INT_MAX);  // the widest span must not overflow
        EXPECT_LT(r, INT_MAX);
    }
}

TEST(Random, FloatDrawsStayInTheirShapes) {
    Random random(99);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 2000; ++i) {
        float v = random.Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // Unlike the integer form, a reversed float range still draws between the two ends.
        float reversed = random.Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
        ASSERT_LE(SqrMagnitude(random.InsideUnitSphere()), 1.0f);
        ASSERT_NEAR(Magnitude(random.OnUnitSphere()), 1.0f, 1e-5f);
        Vec2 p = random.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        ASSERT_NEAR(glm::length(random.RotationUniform()), 1.0f, 1e-5f);
    }
    // Staying in bounds is not enough, as a constant would pass. An even spread misses the lowest
    // hundredth in 2000 draws with a chance of 0.99^2000, about 2e-9.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace ls

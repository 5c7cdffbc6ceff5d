/*
 * Checks the scalar helpers for rounding, wrapping, angles, interpolation and damping against
 * small tables of inputs and expected results. The tests do not depend on one another, and the
 * tabled ones stream the inputs into the failure text so a failing row can be found. Exact
 * comparison is kept for results that must land on a given value; a tolerance covers the rest. The
 * damping test differs in carrying position and velocity from step to step.
 */
#include "engine/math/scalar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace ls {
namespace {

TEST(Scalar, RoundsHalvesToEven) {
    struct Case {
        float v;
        int expected;
    };
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {-0.5f, 0},
        {1.5f, 2},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.0f, 0},
        {7.0f, 7},
        // Rounding by floor(v + 0.5) gets these two wrong: the addition itself rounds.
        {0.49999997f, 0},
        {8388609.0f, 8388609},
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.v), c.expected) << c.v;
        // Round is compared just where `expected` is the true rounded value: 1e10f saturates at
        // INT_MAX and NaN becomes 0 in the integer version, so those rows say nothing about the
        // float one.
        if (!std::isnan(c.v) && std::fabs(c.v) < 1e9f) {
            EXPECT_EQ(Round(c.v), float(c.expected)) << c.v;
        }
    }
}

TEST(Scalar, RepeatAndPingPongWrapEveryWay) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {5.0f, 3.0f, 2.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {-3.0f, 3.0f, 0.0f, 3.0f},
        {7.5f, 2.5f, 0.0f, 2.5f}, {6.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Repeat has period `length`, PingPong twice that: t = 5 with length 3 leaves 2 for the
        // first and folds back to 6 - 5 = 1 for the second.
        EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t << " " << c.length;
        EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t << " " << c.length;
    }
    // A hair below zero computes as exactly 360, which must still read as the start of the cycle.
    float r = Repeat(-1e-7f, 360.0f);
    EXPECT_GE(r, 0.0f);
    // Floats near 360 lie about 3e-5 apart, so 360 - 1e-7 rounds up to 360 itself; the strict
    // bound catches that.
    EXPECT_LT(r, 360.0f);
}

TEST(Scalar, DeltaAngleIsShortestTurnInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {
        {0, 180, 180}, {0, -180, 180}, {180, 0, 180},       {10, 350, -20}, {350, 10, 20}, {0, 540, 180},
        {0, 720, 0},   {0, -190, 170}, {1080.5f, 0, -0.5f}, {-1e-7f, 0, 0}, {90, 90, 0},
    };
    for (const Case& c : cases) {
        float d = DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
        // Open below, closed above, so a half turn has one answer: 0 -> -180 and 180 -> 0 both
        // give +180.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    // The turn is +20 and t is clamped to 1, giving 370: the result is not wrapped back to 10.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 2.0f), 370);
}

TEST(Scalar, MoveTowardsStopsAtTargetAndMovesAwayOnNegativeDelta) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -1, -1}, {0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
    // Angles go the short way round and land exactly on the target.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10, 350, 5), 5);
    // The 20 degrees left are less than the step, so the target comes back as given, 10 and not
    // 370.
    EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Scalar, LerpClampsAndInverseLerpSurvivesEqualEnds) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
    EXPECT_FLOAT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    // Equal ends would divide 0 by 0, and a NaN would fail this comparison.
    EXPECT_EQ(InverseLerp(2, 2, 2), 0);
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Sign(0.0f), 1);
    EXPECT_EQ(Sign(-0.0f), 1);
    EXPECT_EQ(Sign(-1e-30f), -1);
}

TEST(Scalar, Approximately) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Approximately(0.0f, 1e-6f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at 1.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-3f));
}

TEST(Scalar, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed) {
    float current = 0;
    // SmoothDamp updates this variable, so the same one goes into each step and is reset with the
    // position before the second run.
    float velocity = 0;
    float previous = current;
    for (int i = 0; i < 150; ++i) {  // three seconds at 50 steps a second
        current = SmoothDamp(current, 10, velocity, 0.3f, 0.02f);
        EXPECT_GE(current, previous);
        EXPECT_LE(current, 10.0f);
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);

    current = 0;
    velocity = 0;
    for (int i = 0; i < 50; ++i) current = SmoothDamp(current, 10, velocity, 0.3f, 0.02f, 5.0f);
    EXPECT_LE(current, 5.0f + 1e-3f);  // one second at most 5 units a second
    EXPECT_GT(current, 4.0f);

    velocity = 3;
    // A step of zero time must leave position and velocity exactly as they were.
    EXPECT_EQ(SmoothDamp(1, 10, velocity, 0.3f, 0.0f), 1);
    EXPECT_EQ(velocity, 3);
}

}  // namespace
}  // namespace ls

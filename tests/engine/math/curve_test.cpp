/*
 * Checks how an animation curve turns keys into values: what it returns with no key or one key,
 * between keys, and beyond the first and last. Expected values are worked out by hand from cubic
 * interpolation. Keys come in through AddKey, which keeps them sorted by time, or are written
 * straight into the keys vector, which does not.
 */
#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace ls {
namespace {

TEST(Curve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0);
    AnimationCurve single;
    single.AddKey(2, 7);
    for (float t : {-10.0f, 2.0f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7);
}

TEST(Curve, EvaluatesAtBetweenAndOutsideKeys) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    // Flat at both ends: at time 1.5 the fraction is (1.5 - 1) / 2 = 0.25, whose smoothstep
    // 0.15625 times the rise of 4 gives 0.625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(1, 0, 3, 4);
    // Slopes 1 out of the first key and -1 into the second make a hump; swapping in and out tangents,
    // or forgetting to scale them by the 2-second interval, moves the midpoint off 0.5.
    AnimationCurve hump;
    // Each key is time, value, in tangent, out tangent. The 7 and 9 face away from the interval
    // and must have no effect. At the middle each inner slope adds 0.125 * 2 * 1 = 0.25, together
    // 0.5.
    hump.keys = {{0, 0, 7, 1}, {2, 0, -1, 9}};
    const Case cases[] = {
        {"linear before", linear, -1, 0},
        {"linear at first", linear, 0, 0},
        {"linear between", linear, 0.5f, 2.5f},
        {"linear middle", linear, 1, 5},
        {"linear at last", linear, 2, 10},
        {"linear after", linear, 3, 10},
        {"ease middle", ease, 2, 2},
        {"ease quarter", ease, 1.5f, 4 * 0.15625f},  // smoothstep(0.25)
        {"ease after", ease, 30, 4},
        {"hump middle", hump, 1, 0.5f},
        {"hump quarter", hump, 0.5f, 0.375f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(Curve, AddKeyKeepsTimeOrderAndRefusesDuplicateTimes) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed, so time 0 added after time 2 also gets 0. A
    // time already present gives -1 and leaves the old value, 5, in place.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[1].value, 5);
    EXPECT_EQ(curve.keys[2].time, 2);
    EXPECT_EQ(curve.Evaluate(1), 5);
}

TEST(Curve, KeysOutOfOrderGiveAFiniteValue) {
    AnimationCurve curve;
    // Writing keys directly skips AddKey's sorting. No particular value is promised here, only
    // that the result is neither infinite nor NaN.
    curve.keys = {{0, 1}, {5, 2}, {1, 3}, {3, 4}};
    for (float t : {0.5f, 1.0f, 2.0f, 2.9f, 4.0f}) EXPECT_TRUE(std::isfinite(curve.Evaluate(t))) << t;
}

}  // namespace
}  // namespace ls

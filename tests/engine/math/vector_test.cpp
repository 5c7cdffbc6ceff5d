/*
 * Checks the vector helpers on inputs with easily worked answers and on degenerate ones, such as
 * zero vectors, where a plain formula would divide by zero. Results that must be exact use
 * EXPECT_EQ; the others go through Near. The signed angle is also tied to AngleAxis and Rotate, so
 * the two cannot disagree on which way is positive.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "near.h"

namespace ls {
namespace {

TEST(Vector, NormalizedGivesZeroForTinyInput) {
    EXPECT_TRUE(Near(Normalized(Vec3(3, 0, 4)), {0.6f, 0, 0.8f}));
    // Below some small length the result is exactly zero, not a unit vector scaled up from noise.
    EXPECT_EQ(Normalized(Vec3(1e-6f, 0, 0)), kVec3Zero);
    EXPECT_EQ(Normalized(kVec3Zero), kVec3Zero);
    EXPECT_EQ(Normalized(Vec2(0, 0)), Vec2(0, 0));
    EXPECT_FLOAT_EQ(Magnitude(Normalized(Vec2(-5, 12))), 1);
    EXPECT_FLOAT_EQ(Distance(Vec2(1, 1), Vec2(4, 5)), 5);
    EXPECT_FLOAT_EQ(Distance(Vec3(1, 1, 1), Vec3(3, 4, 7)), 7);
    EXPECT_FLOAT_EQ(SqrMagnitude(Vec3(1, 2, 2)), 9);
}

TEST(Vector, AnglesAndTheirSign) {
    struct Case {
        Vec3 from, to;
        float angle, signedAboutUp;
    };
    const Case cases[] = {
        {kVec3Forward, kVec3Right, 90, 90},  // the way a positive yaw turns
        {kVec3Right, kVec3Forward, 90, -90}, {kVec3Right, {-1, 0, 0}, 180, 180},
        {kVec3Right, {5, 0, 0}, 0, 0},       {{1, 0, 1}, kVec3Forward, 45, -45},
        {kVec3Zero, kVec3Up, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.from, c.to), c.angle, 1e-3f);
        // Opposite vectors have a zero cross product and so no side of their own; the table fixes
        // that half turn as +180.
        EXPECT_NEAR(SignedAngle(c.from, c.to, kVec3Up), c.signedAboutUp, 1e-3f);
    }
    // The sign agrees with AngleAxis: turning `from` by the signed angle reaches `to`.
    Vec3 from = Normalized({1, 0, 2});
    Vec3 to = Normalized({-3, 0, 1});
    EXPECT_TRUE(Near(Rotate(AngleAxis(SignedAngle(from, to, kVec3Up), kVec3Up), from), to, 1e-4f));
}

TEST(Vector, ProjectionsAndReflection) {
    Vec3 v{3, 4, 5};
    EXPECT_TRUE(Near(ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    // A zero normal leaves the vector whole, while Project onto zero gives zero, so the two parts
    // still add up to v.
    EXPECT_TRUE(Near(ProjectOnPlane(v, kVec3Zero), v));
    EXPECT_TRUE(Near(Project(v, {0, 0, 3}), {0, 0, 5}));
    EXPECT_TRUE(Near(Project(v, kVec3Zero), kVec3Zero));
    EXPECT_TRUE(Near(Reflect({1, -1, 0}, kVec3Up), {1, 1, 0}));
    EXPECT_TRUE(Near(Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
    EXPECT_TRUE(Near(Cross(kVec3Right, kVec3Up), kVec3Forward));
}

TEST(Vector, LerpAndMoveTowardsNeverOvershoot) {
    EXPECT_TRUE(Near(Lerp(kVec3Zero, {10, 0, 0}, 0.3f), {3, 0, 0}));
    EXPECT_TRUE(Near(Lerp(kVec3Zero, {10, 0, 0}, 7.0f), {10, 0, 0}));
    EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(4, 2), -1.0f), Vec2(0, 0));
    EXPECT_TRUE(Near(MoveTowards(kVec3Zero, {0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    EXPECT_EQ(MoveTowards(kVec3Zero, {0, 3, 4}, 5.0f), Vec3(0, 3, 4));
    // No distance and no step: dividing by the distance here would give NaN.
    EXPECT_EQ(MoveTowards(kVec3One, kVec3One, 0.0f), kVec3One);
}

}  // namespace
}  // namespace ls

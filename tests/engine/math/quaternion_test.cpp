/*
 * Pins down the rotation conventions the engine's math relies on: which way each axis turns, the
 * order of yaw, pitch and roll, and the range in which angles read back. Most checks compare
 * rotations by the angle between them or by where they send a vector, since q and -q are the same
 * rotation. Exact equality is kept for results that must be returned unchanged, such as the
 * identity for a zero vector. Angles are in degrees, and forward is +Z.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <glm/ext/quaternion_geometric.hpp>
#include <initializer_list>

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "near.h"

namespace ls {
namespace {

const Vec3 kLeft{-1, 0, 0};
const Vec3 kDown{0, -1, 0};
const Vec3 kBack{0, 0, -1};

TEST(Quaternion, AxesTurnTheWayTheGameExpects) {
    struct Case {
        Vec3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, kVec3Forward, kVec3Right},  // yaw right
        {{0, -90, 0}, kVec3Forward, kLeft},
        {{90, 0, 0}, kVec3Forward, kDown},  // pitch down
        {{-90, 0, 0}, kVec3Forward, kVec3Up},
        {{0, 0, 90}, kVec3Right, kVec3Up},  // roll, GLM's formula like the other two axes
        {{0, 0, 90}, kVec3Up, kLeft},
        // Order: roll first, then pitch, then yaw. Each pair below gives another answer in the other order.
        {{90, 90, 0}, kVec3Forward, kDown},       // Ry*Rx; Rx*Ry would give right
        {{90, 0, 90}, kVec3Right, kVec3Forward},  // Rx*Rz; Rz*Rx would give up
        {{0, 90, 90}, kVec3Right, kVec3Up},       // Ry*Rz; Rz*Ry would give back
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Rotate(Euler(c.euler), c.in), c.out))
            << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }
    const Vec3 mixed{30, 45, 60};
    // The rightmost factor acts first, so this product rolls, then pitches, then yaws.
    Quat composed = AngleAxis(45, kVec3Up) * AngleAxis(30, kVec3Right) * AngleAxis(60, kVec3Forward);
    EXPECT_TRUE(SameRotation(Euler(mixed), composed, 1e-4f));
    // Yaw and pitch swapped must differ by more than 1 degree. Without this, a tolerance or a
    // choice of angles that hid the order would go unnoticed.
    EXPECT_FALSE(
        SameRotation(Euler(mixed),
                     AngleAxis(30, kVec3Right) * AngleAxis(45, kVec3Up) * AngleAxis(60, kVec3Forward), 1.0f));
    EXPECT_TRUE(Near(Forward(Euler(0, 90, 0)), kVec3Right));
    EXPECT_TRUE(Near(Up(Euler(0, 0, 90)), kLeft));
    EXPECT_TRUE(Near(Right(Euler(0, 90, 0)), kBack));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, readBack;
    };
    // At pitch 90 roll works against yaw, so 30 and 20 read back as yaw 30 - 20 = 10; at -90 they
    // add up to 50. Roll reads 0 in both.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, 0, 270}, {0, 0, 270}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{0, 0, -0.5f}, {0, 0, 359.5f}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, 359.5f}, {330, 315, 359.5f}},
        {{45, 270, 180}, {45, 270, 180}},
        {{0, 720 + 30, 0}, {0, 30, 0}},
        {{180, 0, 0}, {0, 180, 180}},  // pitch past vertical folds into yaw and roll
        // Gimbal lock: yaw and roll merge into yaw.
        {{90, 0, 0}, {90, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Vec3 e = EulerAngles(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Compared around the circle, because rounding may turn an expected 0 into 359.9999,
            // which is a correct reading. The two checks above still hold the raw value to the
            // range 0 up to but not including 360.
            EXPECT_NEAR(DeltaAngle(e[i], c.readBack[i]), 0.0f, 2e-3f)
                << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i << " read " << e[i];
        }
        // Whatever angles were read, they must rebuild the starting rotation.
        EXPECT_TRUE(SameRotation(Euler(e), Euler(c.in)));
    }
}

TEST(Quaternion, EulerAnglesRebuildAnyRotation) {
    // The fixed seed makes the index printed on failure enough to find the same rotation again.
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        Quat q = random.RotationUniform();
        ASSERT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 1e-3f)) << i;
    }
    // Just off vertical, where yaw and roll are still told apart.
    for (float pitch : {89.9f, 89.99f, 90.01f, 269.99f}) {
        // At 89.99 the pitch is 0.01 degrees from vertical, ten times the tolerance, so snapping
        // it to 90 would fail here.
        Quat q = Euler(pitch, 37, 12);
        EXPECT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 1e-3f)) << pitch;
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vec3 forward, up;
    };
    // The inputs need not be unit length, nor up perpendicular to forward; the last case gives an
    // up other than +Y.
    const Case cases[] = {
        {kVec3Forward, kVec3Up}, {kVec3Right, kVec3Up},      {kBack, kVec3Up},
        {{1, 2, 3}, kVec3Up},    {{1, -5, 0.5f}, {1, 1, 0}}, {{0, 0, 4}, kLeft},
    };
    for (const Case& c : cases) {
        Quat q = LookRotation(c.forward, c.up);
        Vec3 f = Normalized(c.forward);
        EXPECT_TRUE(Near(Forward(q), f));
        // +Y lands on up with its forward part removed: as close to up as +Y can get.
        EXPECT_TRUE(Near(Up(q), Normalized(ProjectOnPlane(c.up, f))));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(SameRotation(LookRotation(kVec3Right), Euler(0, 90, 0)));
    // Positive pitch turns down, so looking equally down and forward is +45, not -45.
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), Euler(45, 0, 0)));
    // Up parallel to forward: still points forward, by the shortest turn.
    EXPECT_TRUE(SameRotation(LookRotation(kDown), Euler(90, 0, 0)));
    EXPECT_TRUE(Near(Forward(LookRotation({0, 3, 0})), kVec3Up));
    // A zero forward gives no direction to look in, so the result is exactly the identity.
    EXPECT_EQ(LookRotation(kVec3Zero), kQuatIdentity);
}

TEST(Quaternion, FromToRotationIncludingOppositeAndZero) {
    struct Case {
        Vec3 from, to;
    };
    // For opposite vectors the cross product is zero and yields no axis, so the code has to pick
    // one. The pair of lengths 2 and 5 shares a direction and must give no turn.
    const Case cases[] = {
        {kVec3Forward, kVec3Right}, {kVec3Forward, kBack},  {kVec3Right, kLeft},       {kVec3Up, kDown},
        {{1, 2, 3}, {-2, 0.5f, 1}}, {{2, 0, 0}, {5, 0, 0}}, {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        Quat q = FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(Rotate(q, Normalized(c.from)), Normalized(c.to), 1e-4f));
        // The turn must be no larger than the angle between the vectors; the check above alone
        // would let an extra twist about the target pass.
        EXPECT_NEAR(Angle(q, kQuatIdentity), Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(FromToRotation(kVec3Zero, kVec3Up), kQuatIdentity);
}

TEST(Quaternion, InterpolationTakesTheShortWay) {
    Quat a = Euler(0, 10, 0);
    Quat b = Euler(0, 100, 0);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Euler(0, 55, 0), 1e-3f));
    // -b is the same rotation as b but lies on the far side of the quaternion sphere. Blending
    // towards it without flipping the sign would go the long way round.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), Euler(0, 55, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), Euler(0, 32.5f, 0), 1e-3f));
    // The fraction is clamped: 2 stops at b, and -1 further down stays at a.
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Lerp(a, -b, 0.5f), Euler(0, 55, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Lerp(a, b, -1.0f), a, 1e-3f));
    // 350 -> 20 goes through 0, not back through 180.
    EXPECT_TRUE(SameRotation(Slerp(Euler(0, 350, 0), Euler(0, 20, 0), 0.5f), Euler(0, 5, 0), 1e-3f));

    EXPECT_TRUE(SameRotation(RotateTowards(a, b, 30), Euler(0, 40, 0), 1e-3f));
    // The two are 90 degrees apart, so a step of 120 would overshoot and b itself is returned. A
    // negative step does not turn away from b.
    EXPECT_EQ(RotateTowards(a, b, 120), b);
    EXPECT_TRUE(SameRotation(RotateTowards(a, b, -5), a, 1e-3f));
}

TEST(Quaternion, AngleIsPreciseForSmallTurnsAndIgnoresSign) {
    // The cosine of half this angle is about 1 - 4e-9, which a float rounds to 1, so an arccosine
    // of the dot product would read 0.
    EXPECT_NEAR(Angle(kQuatIdentity, Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    EXPECT_NEAR(Angle(Euler(0, 90, 0), Euler(0, 0, 0)), 90, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 270, 0)), 90, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 180, 0), kQuatIdentity), 180, 1e-3f);
    Quat q = Euler(20, 30, 40);
    EXPECT_NEAR(Angle(q, -q), 0, 1e-3f);
    EXPECT_TRUE(SameRotation(Inverse(q) * q, kQuatIdentity, 1e-3f));
    EXPECT_EQ(AngleAxis(30, kVec3Zero), kQuatIdentity);
    // The axis has length 5, so it must be normalized before use.
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 5, 0}), Euler(0, 90, 0), 1e-4f));
}

TEST(Quaternion, TrsScalesThenRotatesThenMoves) {
    Mat4 m = TRS({1, 2, 3}, Euler(0, 90, 0), {2, 1, 1});
    Vec4 p = m * Vec4(1, 0, 0, 1);  // scaled to (2,0,0), turned to (0,0,-2), moved
    EXPECT_TRUE(Near(Vec3(p), {1, 2, 1}));
    EXPECT_FLOAT_EQ(p.w, 1);
    // With w = 0 the translation column drops out; the z scale is 1, so only the turn shows.
    Vec4 d = m * Vec4(0, 0, 1, 0);  // directions ignore the move
    EXPECT_TRUE(Near(Vec3(d), kVec3Right));
}

}  // namespace
}  // namespace ls

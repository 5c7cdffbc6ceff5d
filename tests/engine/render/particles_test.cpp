/*
 * Drives ParticleEmitter directly, without an Application, by passing it time steps and a
 * transform. Particles appear through the emission rate, through bursts or through Emit(), age in
 * Simulate(), and are read back as billboards by CollectBillboards(). Speeds, radius and lifetimes
 * are often pinned to one value so that the expected positions and counts can be worked out by
 * hand.
 */
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"

namespace ls {
namespace {

const Mat4 kIdentity(1.0f);

// Splits a span into fixed steps. The small margin keeps rounding in the running sum from adding a
// step: 0.5 s at 0.02 gives 25 steps.
void Advance(ParticleEmitter& emitter, float seconds, const Mat4& at = kIdentity, float step = 0.02f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) emitter.Simulate(step, at);
}

TEST(RenderParticles, EmitsAtItsRateWhilePlayingAndLivesOutAfterStop) {
    ParticleEmitter emitter;
    emitter.settings.emissionRate = 50;
    emitter.settings.startLifetime = {1.0f, 1.0f};
    Advance(emitter, 0.5f);
    EXPECT_EQ(emitter.particleCount(), 0);  // not playing yet

    emitter.Play();
    Advance(emitter, 0.5f);
    // 50 a second for half a second makes 25, give or take the one on the boundary.
    EXPECT_NEAR(emitter.particleCount(), 25, 1);
    emitter.Stop();
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_TRUE(emitter.isAlive());
    // Slightly more than the 1 s lifetime, so even the particles born in the last step before
    // Stop() run out.
    Advance(emitter, 1.02f);
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_FALSE(emitter.isAlive());

    emitter.Play();
    Advance(emitter, 0.1f);
    // Passing true also drops the living particles, unlike the plain Stop() above.
    emitter.Stop(true);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(RenderParticles, BurstsFireOncePerCycleAndAOneShotStops) {
    ParticleEmitter emitter;
    emitter.settings.emissionRate = 0;
    emitter.settings.duration = 1.0f;
    emitter.settings.looping = false;
    emitter.settings.startLifetime = {10.0f, 10.0f};
    emitter.settings.bursts = {{0.0f, 30}, {0.5f, 5}};
    emitter.Play();
    emitter.Simulate(0.01f, kIdentity);
    EXPECT_EQ(emitter.particleCount(), 30);
    // This runs past the end of the 1 s cycle. Both bursts have fired once, 30 + 5, and a second
    // cycle would have added another 30.
    Advance(emitter, 1.2f);
    EXPECT_EQ(emitter.particleCount(), 35);
    EXPECT_FALSE(emitter.isPlaying());

    emitter.settings.looping = true;
    emitter.Clear();
    emitter.Play();
    // Starts fall at 0, 1 and 2 s and middles at 0.5 and 1.5 s. The burst due at 2.5 s lies
    // exactly on the end of the step and has not fired, so 90 + 10 are expected.
    emitter.Simulate(2.5f, kIdentity);  // one long frame crosses three cycle starts and two middles
    EXPECT_EQ(emitter.particleCount(), 30 * 3 + 5 * 2);
    EXPECT_NEAR(emitter.time(), 0.5f, 1e-4f);
}

TEST(RenderParticles, NeverExceedsMaxParticles) {
    ParticleEmitter emitter;
    emitter.settings.maxParticles = 7;
    // Emit() works without Play(), and it is cut off at the limit instead of failing.
    emitter.Emit(100, kIdentity);
    EXPECT_EQ(emitter.particleCount(), 7);
}

TEST(RenderParticles, ConeShootsAlongTheEmittersForwardAndGravityPulls) {
    ParticleEmitter emitter(42);
    emitter.settings.shape = EmitterShape::Cone;
    emitter.settings.coneAngle = 10;
    // With no radius each particle starts at the emitter's own position, so its travel can be
    // measured from (0, 5, 0).
    emitter.settings.radius = 0;
    emitter.settings.startSpeed = {10, 10};
    const Mat4 facingRight = TRS(Vec3(0, 5, 0), Euler(0, 90, 0), kVec3One);  // +Z turned to +X
    emitter.Emit(50, facingRight);
    emitter.Simulate(0.1f, facingRight);
    std::vector<Billboard> out;
    emitter.CollectBillboards(facingRight, out);
    ASSERT_EQ(out.size(), 50u);
    for (const Billboard& b : out) {
        const Vec3 travel = b.position - Vec3(0, 5, 0);
        // 10 m/s for 0.1 s is 1 m. The angle check below allows half a degree beyond the cone's
        // 10.
        EXPECT_NEAR(glm::length(travel), 1.0f, 1e-3f);
        EXPECT_GT(glm::dot(glm::normalize(travel), Vec3(1, 0, 0)), std::cos(glm::radians(10.5f)));
    }

    ParticleEmitter falling;
    falling.settings.startSpeed = {0, 0};
    falling.settings.radius = 0;
    falling.settings.gravityModifier = 1;
    falling.Emit(1, kIdentity);
    // One whole second in a single step: the speed changes before the position does, so the fall
    // is 9.81 m and not the 4.905 m of a continuous fall.
    falling.Simulate(1.0f, kIdentity);
    out.clear();
    falling.CollectBillboards(kIdentity, out);
    EXPECT_NEAR(out[0].position.y, -9.81f, 1e-3f);
}

TEST(RenderParticles, LocalSpaceParticlesFollowTheEmitter) {
    ParticleEmitter emitter;
    emitter.settings.worldSpace = false;
    emitter.settings.startSpeed = {0, 0};
    emitter.settings.radius = 0;
    emitter.Emit(1, kIdentity);
    std::vector<Billboard> out;
    // The particle was emitted under the identity and is collected under a transform moved by 3.
    // In local space it shifts along; in world space, below, it stays at 0.
    emitter.CollectBillboards(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), out);
    EXPECT_NEAR(out[0].position.x, 3.0f, 1e-5f);

    emitter.settings.worldSpace = true;
    emitter.Clear();
    emitter.Emit(1, kIdentity);
    out.clear();
    emitter.CollectBillboards(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), out);
    EXPECT_NEAR(out[0].position.x, 0.0f, 1e-5f);
}

TEST(RenderParticles, ColourAndSizeChangeOverLife) {
    ParticleEmitter emitter;
    emitter.settings.startLifetime = {2, 2};
    emitter.settings.startSize = {1, 1};
    emitter.settings.endSizeScale = 3;
    emitter.settings.startColor = Color{1, 0.5f, 0, 1};
    emitter.settings.endTint = Color{1, 1, 1, 0};
    emitter.Emit(1, kIdentity);
    // Half of the 2 s life has passed: size goes from 1 towards 3 and reaches 2, alpha is halfway
    // from 1 to 0, and green stays at 0.5 because its tint is 1.
    emitter.Simulate(1.0f, kIdentity);
    std::vector<Billboard> out;
    emitter.CollectBillboards(kIdentity, out);
    EXPECT_NEAR(out[0].size, 2.0f, 1e-5f);
    EXPECT_NEAR(out[0].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(out[0].color.g, 0.5f, 1e-5f);
}

TEST(RenderParticles, EqualSeedsGiveEqualEffects) {
    // Builds a new emitter for each call, so nothing but the seed can make two results differ. The
    // floats are compared exactly.
    const auto positions = [](uint64_t seed) {
        ParticleEmitter e(seed);
        e.settings.shape = EmitterShape::Sphere;
        e.settings.startSpeed = {1, 4};
        e.Emit(20, Mat4(1.0f));
        e.Simulate(0.5f, Mat4(1.0f));
        std::vector<Billboard> out;
        e.CollectBillboards(Mat4(1.0f), out);
        std::vector<float> xs;
        for (const Billboard& b : out) xs.push_back(b.position.x);
        return xs;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

}  // namespace
}  // namespace ls

/*
 * Tests the particle component inside a running Application: it starts and stops with its object,
 * advances in game time and answers operations looked up by name. Particle counts after a known
 * number of frames serve as the measure. The seed test builds its own Applications, since it
 * compares whole runs with each other.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"

namespace ls {
namespace {

class RenderParticleSystem : public testing::Test {
  protected:
    RenderParticleSystem() { RegisterRenderComponents(); }

    // The object stays inactive while it is set up, so that activation, which starts playback,
    // sees the chosen playOnAwake and settings.
    ParticleSystem* MakeDust(bool playOnAwake) {
        GameObject* o = GameObject::Create("Dust");
        o->SetActive(false);
        auto* dust = o->AddComponent<ParticleSystem>();
        dust->playOnAwake = playOnAwake;
        dust->settings().emissionRate = 30;
        // Ten seconds outlasts each run here, so the count changes through births or clearing and
        // not through old age.
        dust->settings().startLifetime = {10, 10};
        o->SetActive(true);
        return dust;
    }

    Application app;
};

TEST_F(RenderParticleSystem, PlaysOnAwakeInGameTimeAndStopsWithItsObject) {
    ParticleSystem* dust = MakeDust(true);
    EXPECT_TRUE(dust->isPlaying());
    app.RunFrames(30);  // half a second at 60 frames a second
    EXPECT_NEAR(dust->particleCount(), 15, 1);

    Time::SetTimeScale(0);  // paused: nothing moves or is born
    app.RunFrames(30);
    EXPECT_NEAR(dust->particleCount(), 15, 1);
    Time::SetTimeScale(1);

    // Deactivating the object removes its particles at once, whereas the Stop operation in the
    // next test leaves them alive.
    dust->gameObject().SetActive(false);
    EXPECT_FALSE(dust->isPlaying());
    EXPECT_EQ(dust->particleCount(), 0);
    dust->gameObject().SetActive(true);
    EXPECT_TRUE(dust->isPlaying());
}

TEST_F(RenderParticleSystem, PlayAndStopByOperationName) {
    ParticleSystem* dust = MakeDust(false);
    EXPECT_FALSE(dust->isPlaying());
    app.RunFrames(10);
    EXPECT_EQ(dust->particleCount(), 0);
    dust->type().layout->FindOperation("Play")->call(*dust, {});
    app.RunFrames(30);
    // Thirty frames are half a second, so about 15 particles are due at 30 a second.
    const int count = dust->particleCount();
    EXPECT_GT(count, 10);
    dust->type().layout->FindOperation("Stop")->call(*dust, {});
    app.RunFrames(30);
    EXPECT_EQ(dust->particleCount(), count);  // no new ones, the old ones live on
    EXPECT_TRUE(dust->isAlive());
    dust->Emit(5);
    EXPECT_EQ(dust->particleCount(), count + 5);
}

TEST(RenderParticleSystemSeed, SameSeedSameEffectAndTheGamesDrawsUntouched) {
    RegisterRenderComponents();
    const auto firstX = [](uint32_t seed) {
        Application run;
        // Seeding comes before the component is added, so whatever it draws, at creation or later,
        // follows from the seed.
        run.Seed(seed);
        GameObject* o = GameObject::Create("Spark");
        auto* sparks = o->AddComponent<ParticleSystem>();
        sparks->settings().shape = EmitterShape::Sphere;
        run.RunFrames(30);
        std::vector<Billboard> out;
        sparks->CollectBillboards(out);
        return out.empty() ? 0.0f : out.front().position.x;
    };
    const float a = firstX(3);
    EXPECT_EQ(firstX(3), a);
    EXPECT_NE(firstX(4), a);

    // Effects draw from their own generator: a burst leaves the game's next draw as it would have been.
    Application run;
    run.Seed(5);
    // Drawing from a copy shows the next number without advancing the game's own generator.
    const uint32_t expected = Random(run.random()).NextUInt();
    GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    run.RunFrames(3);
    EXPECT_EQ(run.random().NextUInt(), expected);
}

}  // namespace
}  // namespace ls

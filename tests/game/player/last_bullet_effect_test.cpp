// The slow-motion shot camera: what it does when its object becomes active, the easing of the time
// scale (its first frame, never past the target, the story-two levels with their own rate), the rifle
// model it places and removes, and the camera preset drawn when it is created.

#include "game/player/last_bullet_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/game/player/shot_world.h"

namespace game::test {
namespace {

// Runs a LastBulletEffect on a camera object that the constructor builds inactive, with four
// rifles and four presets as inactive children. Tests set fields and saved preferences first and
// then call SetActive(true), because the freeze and the choice of rifle are checked straight after
// that call, before a frame runs. Later frames move the global time scale, and the tests compare
// it with the formula in Eased. The last test loads the authored camera template instead of using
// the hand-built one.
class LastBulletEffectTest : public ShotWorld {
  protected:
    LastBulletEffectTest() {
        shotCamera = ls::GameObject::Create("LastBulletCamera");
        shotCamera->transform().SetPosition(ls::Vec3(0.0f, 10.0f, 0.0f));
        // Switched off before the component is added, so the effect starts only when a test
        // activates the camera.
        shotCamera->SetActive(false);
        effect = shotCamera->AddComponent<LastBulletEffect>();
        for (int i = 0; i < 4; ++i) {
            auto* gun = ls::GameObject::Create("Rifle" + std::to_string(i), &shotCamera->transform());
            gun->transform().SetLocalPosition(ls::Vec3(static_cast<float>(i), 0.0f, 1.0f));
            gun->SetActive(false);
            effect->guns.emplace_back(gun);
            auto* preset = ls::GameObject::Create("Preset" + std::to_string(i), &shotCamera->transform());
            preset->SetActive(false);
            effect->actionPresets.emplace_back(preset);
        }
        // The two rates differ so that a test can tell from the result which one was used.
        effect->timeLerpSpeed = 1.0f;
        effect->timeLerpSpeedTwo = 3.0f;
    }

    /// The time scale after one more frame eased from `from` at `rate`.
    static float Eased(float from, float rate, float endValue = 0.5f) {
        // A frame's game time is itself scaled, so it lasts from / 30 seconds. From 0.005 at rate
        // 1 the factor is about 0.000167, which gives roughly 0.0050825; the clamp keeps a large
        // factor from overshooting the target.
        return ls::Lerp(from, endValue, ls::Clamp01(from / 30.0f * rate));
    }

    ls::GameObject* shotCamera = nullptr;
    LastBulletEffect* effect = nullptr;
};

TEST_F(LastBulletEffectTest, BecomingActiveFreezesTheGameStandsTheRifleAndHidesTheScopeView) {
    PlayerPrefsManager::SetCurrentlySelectedPlayer(2);
    shotCamera->SetActive(true);

    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.005f);
    ls::GameObject* gun = effect->guns[2].Get();
    EXPECT_EQ(effect->currentGun.Get(), gun);
    EXPECT_TRUE(gun->activeSelf());
    // The rifle is taken out of the camera's hierarchy but keeps its world position: camera (0,
    // 10, 0) plus local (2, 0, 1) gives (2, 10, 1).
    EXPECT_EQ(gun->transform().parent(), nullptr);
    EXPECT_NEAR(ls::Distance(gun->transform().position(), ls::Vec3(2.0f, 10.0f, 1.0f)), 0.0f, 1e-5f);
    EXPECT_FALSE(effect->guns[1]->activeSelf());
    EXPECT_FALSE(LevelSession::isGameRunning.Get());
    EXPECT_FALSE(gameplayScreen->activeSelf());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_FALSE(playerCamera->activeSelf());
    // Only the player's camera goes at once; the player object stays until a delay in game time
    // has run out.
    EXPECT_TRUE(playerObject->activeSelf());
}

TEST_F(LastBulletEffectTest, ThePlayerObjectsGoAfterAFifteenthOfASecondOfGameTimeWhateverTheRealTime) {
    effect->timeLerpSpeed = 0.0f;  // stays at 0.005: 0.15 s of game time are 30 s of real time
    shotCamera->SetActive(true);
    // At 30 frames a second these 870 frames are 29 s of real time, or 0.145 s of game time, just
    // short of 0.15. The 60 frames that follow bring it to 0.155.
    app.RunFrames(30 * 29);
    EXPECT_TRUE(playerObject->activeSelf());
    app.RunFrames(30 * 2);
    EXPECT_FALSE(playerObject->activeSelf());
}

TEST_F(LastBulletEffectTest, TheFirstFrameClosesATinyPartOfTheGapAndTheEasingNeverPassesTheTarget) {
    shotCamera->SetActive(true);
    app.RunFrame();
    // The frame lasts 0.005 / 30 s of game time: about 0.017 % of the gap is closed.
    EXPECT_NEAR(ls::Time::TimeScale(), Eased(0.005f, 1.0f), 1e-9f);
    // Checks the closed fraction of the gap without going through Eased, so a mistake in that
    // helper can't hide one in the effect.
    EXPECT_NEAR((ls::Time::TimeScale() - 0.005f) / (0.5f - 0.005f), 0.005f / 30.0f, 1e-6f);
    // The field follows the current time scale, which is what lets a later activation resume from
    // it.
    EXPECT_FLOAT_EQ(effect->startTimeValue, ls::Time::TimeScale());

    float previous = ls::Time::TimeScale();
    for (int frame = 0; frame < 30 * 120; ++frame) {
        // Computed from the last measured value, not from the previous expectation, so rounding
        // errors don't add up over the 3600 frames.
        const float expected = Eased(previous, 1.0f);
        app.RunFrame();
        ASSERT_NEAR(ls::Time::TimeScale(), expected, 1e-6f) << "frame " << frame;
        ASSERT_GE(ls::Time::TimeScale(), previous);
        ASSERT_LE(ls::Time::TimeScale(), 0.5f);
        previous = ls::Time::TimeScale();
    }
    // The bounds in the loop would also hold for a scale that never moved; this shows that the
    // target is nearly reached.
    EXPECT_GT(previous, 0.49f);
}

TEST_F(LastBulletEffectTest, ARateTooHighForTheFrameLandsExactlyOnTheTarget) {
    // The first factor is 0.005 / 30 * 1e6, about 167, which clamps to 1, so a single frame covers
    // the whole gap to 0.8.
    effect->timeLerpSpeed = 1e6f;
    effect->endTimeValue = 0.8f;
    shotCamera->SetActive(true);
    app.RunFrame();
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.8f);
    app.RunFrames(10);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.8f);
}

TEST_F(LastBulletEffectTest, StoryTwosLongShotsEaseAtTheSecondRateWhateverStoryIsPlayed) {
    effect->stories = app.GetSubsystem<ls::Assets>().Load<Stories>("data/stories");
    PlayerPrefsManager::SetSMap(1);
    // Levels 8 to 10, 13, 14 and 17 take timeLerpSpeedTwo (3) and the other listed levels
    // timeLerpSpeed (1). The neighbours 7, 11, 12, 15, 16 and 18 pin the edges of each group.
    const struct {
        int storyTwoLevel;
        float rate;
    } cases[] = {{0, 1},  {7, 1},  {8, 3},  {9, 3},  {10, 3}, {11, 1}, {12, 1},
                 {13, 3}, {14, 3}, {15, 1}, {16, 1}, {17, 3}, {18, 1}, {19, 1}};
    for (const auto& c : cases) {
        PlayerPrefsManager::SetCurrentLevelOfStoryTwo(c.storyTwoLevel);
        EXPECT_FLOAT_EQ(effect->LerpSpeed(), c.rate) << "story-two level " << c.storyTwoLevel;
    }
    PlayerPrefsManager::SetCurrentLevelOfStoryTwo(20);  // past the story: no level, the first rate
    EXPECT_FLOAT_EQ(effect->LerpSpeed(), 1.0f);

    // Level 13 is one of the fast ones, so this shows that the frame update eases at the rate
    // LerpSpeed returns.
    PlayerPrefsManager::SetCurrentLevelOfStoryTwo(13);
    shotCamera->SetActive(true);
    app.RunFrame();
    EXPECT_NEAR(ls::Time::TimeScale(), Eased(0.005f, 3.0f), 1e-9f);
}

TEST_F(LastBulletEffectTest, BecomingInactiveRemovesTheRifleAndASecondActivationStartsWhereTheFirstEnded) {
    PlayerPrefsManager::SetCurrentlySelectedPlayer(1);
    shotCamera->SetActive(true);
    app.RunFrames(300);
    const float reached = effect->startTimeValue;
    // Copied before the deactivation, so the test can still ask afterwards whether that rifle
    // object exists.
    ls::Handle<ls::GameObject> gun = effect->currentGun;
    shotCamera->SetActive(false);
    app.RunFrame();
    EXPECT_FALSE(gun);

    shotCamera->SetActive(true);
    // The second activation sets the scale reached earlier, not the initial 0.005. The first one
    // stood the object from guns itself, not a copy, so with the same selection there is no rifle
    // left to stand.
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), reached);
    EXPECT_FALSE(effect->currentGun);  // the model of that rifle is gone
}

TEST_F(LastBulletEffectTest, OneCameraPresetDrawnAtRandomIsShownWhenCreated) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        app.random().Seed(seed);
        // A second generator with the same seed predicts the draw. This works only while the
        // effect's draw is the first one taken from the application's generator after seeding.
        ls::Random mirror(seed);
        const int expected = mirror.Range(0, 4);
        // Each seed needs a fresh copy, since the preset is drawn when the object is created and
        // not on every frame.
        auto* copy = ls::Instantiate(*shotCamera);
        copy->SetActive(true);
        int shown = -1;
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            // Looked up by name below the copy, because effect->actionPresets belongs to the
            // original camera.
            if (copy->transform().Find("Preset" + std::to_string(i))->gameObject().activeSelf()) {
                shown = i;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "seed " << seed;
        EXPECT_EQ(shown, expected) << "seed " << seed;
        copy->SetActive(false);
    }
}

TEST_F(LastBulletEffectTest, ARifleIndexWithoutAModelGivesTheFirstRifleWithALogLine) {
    PlayerPrefsManager::SetCurrentlySelectedPlayer(7);
    // The capture has to exist before the activation that writes the line.
    ls::LogCapture log;
    shotCamera->SetActive(true);
    EXPECT_EQ(effect->currentGun.Get(), effect->guns[0].Get());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(
        log.lines[0],
        "LastBulletCamera: CurrentlySelectedPlayer 7 names none of the 4 rifles; the first rifle is used");
    // The fallback doesn't cut the activation short: time is still slowed and the screen still
    // hidden.
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.005f);
    EXPECT_FALSE(gameplayScreen->activeSelf());
}

TEST_F(LastBulletEffectTest, TheAuthoredShotCameraStandsTheChosenRifleInItsSkinAndShowsOneOfItsPresets) {
    ls::RegisterAnimationComponents();
    const ls::AssetRef<ls::Template> authored =
        app.GetSubsystem<ls::Assets>().Load<ls::Template>("templates/last_bullet_camera");
    auto* rig = ls::GameObject::Create("PlayerRifle");
    rig->transform().SetPosition(ls::Vec3(0.9f, 17.7f, -27.3f));
    // The rig stays off while the template is copied below it, and the copy is switched off before
    // the rig goes on. Otherwise the shot could start before the rifle and skin preferences are
    // set.
    rig->SetActive(false);
    ls::GameObject* shot = ls::Instantiate(*authored, &rig->transform());
    shot->SetActive(false);
    rig->SetActive(true);
    PlayerPrefsManager::SetCurrentlySelectedPlayer(3);
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(2);
    shot->SetActive(true);

    auto* authoredEffect = shot->GetComponent<LastBulletEffect>();
    ASSERT_EQ(authoredEffect->guns.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(authoredEffect->guns[i]->activeSelf());
    ASSERT_TRUE(authoredEffect->currentGun);
    EXPECT_EQ(authoredEffect->currentGun->name(), "Rifle3");
    // The rifle ends up at the rig's own world position, so it is checked against the rig's
    // coordinates with no offset.
    EXPECT_NEAR(
        ls::Distance(authoredEffect->currentGun->transform().position(), ls::Vec3(0.9f, 17.7f, -27.3f)), 0.0f,
        1e-4f);
    // Both parts must carry the material of skin 2, so a skin applied to just one of them fails.
    for (const char* part : {"Model/Stock", "Model/Handguard"}) {
        const auto* renderer =
            authoredEffect->currentGun->transform().Find(part)->gameObject().GetComponent<ls::MeshRenderer>();
        EXPECT_EQ(renderer->material.mainTexture, "materials/camo_woodland") << part;
    }
    int shown = 0;
    for (const auto& preset : authoredEffect->actionPresets) shown += preset->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.005f);
    // One second of frames is enough to show that the authored easing rate is not zero.
    app.RunFrames(30);
    EXPECT_GT(ls::Time::TimeScale(), 0.005f);
}

}  // namespace
}  // namespace game::test

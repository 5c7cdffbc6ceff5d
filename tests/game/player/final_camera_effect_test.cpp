// The impact camera: what it creates and where, the sound, 0.4 of normal speed for two seconds of game
// time and then play given back, the camera that removes itself after five seconds and the anchor that
// stays.

#include "game/player/final_camera_effect.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/player/cam_shake.h"
#include "game/player/smooth_follow.h"
#include "tests/game/player/shot_world.h"

namespace game::test {
namespace {

// Sets off the impact effect at a head and follows what it leaves behind over time. The fixture
// wires the effect while its holder is inactive, then hides gameplay and mutes the music, so that
// the tests can see play being given back. ActiveFinalCamera creates the camera and the anchor,
// starts the sound and slows the game within the call; frames then have to run for play to return
// after two seconds and for the camera to vanish after five.
class FinalCameraEffectTest : public ShotWorld {
  protected:
    FinalCameraEffectTest() {
        auto* holder = ls::GameObject::Create("FinalCamera");
        holder->SetActive(false);
        effect = holder->AddComponent<FinalCameraEffect>();
        auto& assets = app.GetSubsystem<ls::Assets>();
        effect->finalCamera = assets.Load<ls::Template>("templates/impact_camera");
        effect->finalTransform = assets.Load<ls::Template>("templates/impact_anchor");
        auto* sound = holder->AddComponent<ls::AudioSource>();
        // Otherwise activating the holder could start the clip, and the single start counted after
        // the impact would not prove that the impact played it.
        sound->SetPlayOnEnable(false);
        sound->SetClip(assets.Load<ls::AudioClip>("sounds/final_impact"));
        effect->audioSource = ls::Handle<ls::AudioSource>(sound);
        holder->SetActive(true);

        head = ls::GameObject::Create("Head");
        head->transform().SetPosition(ls::Vec3(4.0f, 1.7f, 30.0f));
        // Turned and off the origin, so that a copied pose differs from a default one.
        head->transform().SetRotation(ls::Euler(ls::Vec3(10.0f, 90.0f, 0.0f)));
        app.RunFrame();
        gsm->HideGameplay();
        gsm->BackgroundMusicVolume(0.0f);
    }

    FinalCameraEffect* effect = nullptr;
    ls::GameObject* head = nullptr;
};

TEST_F(FinalCameraEffectTest, RegistersItselfAndLeavesTheMuzzleFlashOffUnlessAuthored) {
    EXPECT_EQ(FinalCameraEffect::instance->Get(), effect);
    EXPECT_FALSE(effect->showMuzzle);
}

TEST_F(FinalCameraEffectTest, ImpactCreatesTheCameraAndTheAnchorAtTheTargetAndPlaysTheSound) {
    effect->ActiveFinalCamera(head->transform());

    ls::GameObject* cam = effect->cam();
    ls::GameObject* anchor = effect->trans();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(cam->name(), "ImpactCamera");
    EXPECT_EQ(anchor->name(), "ImpactAnchor");
    EXPECT_NEAR(ls::Distance(cam->transform().position(), head->transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(ls::Distance(anchor->transform().position(), head->transform().position()), 0.0f, 1e-5f);
    // The camera keeps its template's own rotation; the anchor takes the target's.
    EXPECT_NEAR(ls::Angle(cam->transform().rotation(), effect->finalCamera->root()->transform().rotation()),
                0.0f, 1e-3f);
    EXPECT_NEAR(ls::Angle(anchor->transform().rotation(), head->transform().rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(cam->GetComponent<SmoothFollow>()->target.Get(), anchor);
    EXPECT_EQ(recording.StartCount("sounds/final_impact"), 1);
    app.RunFrame();

    // The camera under the pivot looks at the hit and shakes once.
    ls::Transform* view = cam->transform().Find("Pivot/Camera");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->gameObject().GetComponent<ls::Camera>(), nullptr);
    ASSERT_NE(view->gameObject().GetComponent<CamShake>(), nullptr);
    // The pivot is measured, not the camera under it, because CamShake moves that camera's local
    // position. A dot product above 0.999 allows about 2.6 degrees.
    const ls::Vec3 toHit = ls::Normalized(head->transform().position() - view->parent()->position());
    EXPECT_GT(ls::Dot(view->parent()->forward(), toHit), 0.999f);
}

TEST_F(FinalCameraEffectTest, TheGameRunsAtFourTenthsForTwoSecondsOfGameTimeThenPlayComesBack) {
    effect->ActiveFinalCamera(head->transform());
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.4f);
    const float start = ls::Time::GameTime();

    // 2 s of game time at 0.4 are 5 s of real time: 150 frames of 1/30 s.
    int frames = 0;
    // A frame is 0.4 / 30 = 0.0133 s of game time. After 149 frames 1.987 s have passed, below the
    // limit of 1.99, and the 150th ends the loop; the 0.01 absorbs rounding without being worth a
    // whole frame.
    while (ls::Time::GameTime() - start < 2.0f - 0.01f) {
        EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.4f) << "after " << frames << " frames";
        EXPECT_FALSE(gameplayScreen->activeSelf());
        app.RunFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 150, 1);
    // One more frame, so the return of play may fall on either side of the two-second mark.
    app.RunFrame();
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(gameplayScreen->activeSelf());
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(FinalCameraEffectTest, TheCameraRemovesItselfAfterFiveSecondsOfGameTimeAndTheAnchorStays) {
    effect->ActiveFinalCamera(head->transform());
    // Handles, because the camera is destroyed during the test. 4.9 s leaves it alive, and 0.2 s
    // more, 5.1 in all, is past its five.
    ls::Handle<ls::GameObject> cam(effect->cam());
    ls::Handle<ls::GameObject> anchor(effect->trans());
    RunGameSeconds(4.9f);
    EXPECT_TRUE(cam);
    RunGameSeconds(0.2f);
    EXPECT_FALSE(cam);
    RunGameSeconds(30.0f);
    EXPECT_TRUE(anchor);
}

TEST_F(FinalCameraEffectTest, ASecondImpactMakesANewCameraAndPlayStillComesBackWithoutAGameStateManager) {
    effect->ActiveFinalCamera(head->transform());
    ls::Handle<ls::GameObject> first(effect->cam());
    app.Destroy(&gsm->gameObject());
    app.RunFrame();
    effect->ActiveFinalCamera(head->transform());
    EXPECT_NE(effect->cam(), first.Get());
    // One frame is far short of five seconds, so the first camera still exists beside the second.
    EXPECT_TRUE(first);
    RunGameSeconds(2.1f);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game::test

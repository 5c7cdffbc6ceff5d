// The action camera on real bullets: the bullet-follow preset's slow motion and take-over, the slow-hit
// preset's jump, the time easing held off while play is not running, the preset choice, and giving the
// view back when the cameras changed meanwhile.

#include "game/player/action_camera.h"

#include "engine/audio/audio_source.h"
#include "engine/math/vector.h"
#include "game/player/action_presets.h"
#include "game/player/weapon_registry.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::test {
namespace {

// Drives the action camera through whole shots and reads the outcome from the state of the camera,
// the other cameras and the engine clock. The fixture rests the camera at kRest beside an
// interface camera. The bullet tests add a preset and an enemy, call Play, then fire: the preset
// takes the bullet, frames run until Detected, and the take-over switches the player's camera off
// and lowers the time scale. The other tests call TimeSet, GetPresets, ActionBullet and
// ClearTarget directly, without a shot.
class ActionCameraTest : public CombatFixture {
  protected:
    ActionCameraTest() {
        auto* holder = ls::GameObject::Create("ActionCamera");
        holder->transform().SetPosition(kRest);
        holder->AddComponent<ls::AudioListener>();
        cam = holder->AddComponent<ActionCamera>();
        cam->MainCamera = nullptr;
        auto* ui = ls::GameObject::Create("UiCamera");
        ui->SetLayer(5);
        uiCamera = ui->AddComponent<ls::Camera>();
    }

    template <class P>
    P* AddPreset() {
        // The preset sits on the camera's own object and joins the list GetPresets chooses from,
        // so the order of AddPreset calls gives the index: the second one added is 1.
        P* preset = cam->gameObject().AddComponent<P>();
        cam->ActionPresets.emplace_back(preset);
        return preset;
    }

    /// An enemy far down the range whose head zone the camera may act on. On the Water layer the zone is
    /// seen by the bullet's look-ahead cast but never hit, so the bullet flies past it.
    Character Target(bool passable) {
        Character c = MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(0, 0, 150));
        if (passable) c.head->gameObject().SetLayer(4);
        return c;
    }

    ls::Camera* PlayerCamera() { return ls::GameObject::Find("ViewCamera")->GetComponent<ls::Camera>(); }

    static constexpr ls::Vec3 kRest{5.0f, 10.0f, -5.0f};
    ActionCamera* cam = nullptr;
    ls::Camera* uiCamera = nullptr;
};

TEST_F(ActionCameraTest, BulletFollowSlowsTheGameForTenSecondsWhileFollowingTheBullet) {
    AddPreset<BulletFollowPreset>();
    Target(true);
    Play();
    ASSERT_TRUE(PlayerCamera()->enabled());

    Bullet* bullet = Fire(ls::Vec3(0, 1.7f, 0), ls::Vec3(0, 1.7f, 150));
    ASSERT_TRUE(bullet->actionPreset);
    EXPECT_EQ(cam->CurrentBullet.Get(), &bullet->gameObject());
    EXPECT_EQ(cam->ObjectLookAt.Get(), &bullet->gameObject());
    EXPECT_FALSE(cam->cameraTemp) << "prepared, not yet taking over";

    int frames = 0;
    while (!cam->Detected && frames++ < 30) app.RunFrame();
    ASSERT_TRUE(cam->Detected);
    EXPECT_TRUE(bullet->targetdetected);
    EXPECT_TRUE(cam->InAction);
    EXPECT_TRUE(cam->Follow);
    EXPECT_FALSE(PlayerCamera()->enabled());
    EXPECT_TRUE(uiCamera->enabled()) << "the interface's camera stays";
    EXPECT_TRUE(cam->GetComponent<ls::Camera>()->enabled());
    EXPECT_FLOAT_EQ(cam->timeScaleTarget, 0.015f);
    EXPECT_FLOAT_EQ(cam->FOVTarget, 10.0f);

    RunSeconds(1.0f);
    EXPECT_NEAR(ls::Time::TimeScale(), 0.015f, 0.001f);
    // The fixed step has to shrink with the scale: 0.02 × 0.015 = 0.0003 s, which keeps the number
    // of physics steps per real second unchanged.
    EXPECT_NEAR(ls::Time::FixedDeltaTime(), 0.02f * ls::Time::TimeScale(), 1e-6f);
    const float behind = ls::Distance(cam->transform().position(), bullet->transform().position());
    EXPECT_LT(behind, 5.0f) << "close behind the bullet";
    EXPECT_GT(behind, 0.5f);

    // 1.0 + 8.8 = 9.8 s is still inside the ten seconds; the next 0.3 s make 10.1 and cross the
    // end.
    RunSeconds(8.8f);
    EXPECT_TRUE(cam->InAction);
    EXPECT_LT(ls::Time::TimeScale(), 0.02f);
    RunSeconds(0.3f);
    EXPECT_FALSE(cam->InAction);
    EXPECT_TRUE(PlayerCamera()->enabled()) << "the view is given back";
    RunSeconds(0.5f);
    EXPECT_EQ(cam->transform().position(), kRest);
    EXPECT_NEAR(ls::Time::TimeScale(), 1.0f, 1e-3f);
}

TEST_F(ActionCameraTest, BulletFollowGivesTheViewBackWhenTheBulletEnds) {
    AddPreset<BulletFollowPreset>();
    Character gunman = Target(false);
    Play();
    // A handle, because the bullet is destroyed while the loop runs: it then tests false, where a
    // plain pointer would dangle.
    const ls::Handle<Bullet> bullet(Fire(ls::Vec3(0, 1.7f, 0), ls::Vec3(0, 1.7f, 150)));
    int frames = 0;
    while (bullet && frames++ < 600) app.RunFrame();
    ASSERT_FALSE(bullet);
    EXPECT_EQ(gunman.damage->hp, 50);
    EXPECT_FALSE(cam->InAction);
    EXPECT_TRUE(PlayerCamera()->enabled());
    EXPECT_TRUE(cam->timeSetByASK);
    RunSeconds(0.5f);
    EXPECT_NEAR(ls::Time::TimeScale(), 1.0f, 1e-3f);
}

TEST_F(ActionCameraTest, SlowHitJumpsNearTheTargetAndDropsTimeAtOnce) {
    AddPreset<SlowHitPreset>();
    Target(true);
    Play();
    Bullet* bullet = Fire(ls::Vec3(0, 1.7f, 0), ls::Vec3(0, 1.7f, 150));
    // No frame has run in this test since the shot, so the preset must put the camera on the
    // bullet during the firing itself.
    EXPECT_LT(ls::Distance(cam->transform().position(), bullet->transform().position()), 1e-4f);
    int frames = 0;
    while (!cam->Detected && frames++ < 30) app.RunFrame();
    ASSERT_TRUE(cam->Detected);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.02f);
    EXPECT_FALSE(cam->Follow);
    EXPECT_FALSE(PlayerCamera()->enabled());
    // Placed the follow distance back from the hit point the look-ahead cast found, on the head.
    EXPECT_LT(ls::Distance(cam->lookAtPosition, ls::Vec3(0, 1.7f, 149.85f)), 0.01f);
    EXPECT_NEAR(ls::Distance(cam->transform().position(), cam->lookAtPosition), 15.0f, 0.5f);
}

TEST_F(ActionCameraTest, TimeIsNotEasedWhilePlayIsNotRunning) {
    Play();
    // Sets a target, not the scale itself: the scale stays at exactly 1 through ten frames with
    // play stopped, and once play runs again two frames must bring it below 0.5.
    cam->TimeSet(0.1f);
    *LevelSession::isGameRunning = false;
    app.RunFrames(10);
    EXPECT_EQ(ls::Time::TimeScale(), 1.0f);
    *LevelSession::isGameRunning = true;
    app.RunFrames(2);
    EXPECT_LT(ls::Time::TimeScale(), 0.5f);
}

TEST_F(ActionCameraTest, ChoosesItsPresetAtRandomOrByIndex) {
    EXPECT_EQ(cam->GetPresets(), nullptr) << "without presets bullets fly without the camera";
    auto* fast = AddPreset<FastHitPreset>();
    auto* slow = AddPreset<SlowmotionPreset>();
    cam->RandomIndex = false;
    cam->PresetIndex = 1;
    EXPECT_EQ(cam->GetPresets(), slow);
    // The valid indices are 0 and 1, so 7 falls back to a random choice although RandomIndex is
    // false. If both presets are equally likely, 50 draws miss one of them with a chance of 2 ×
    // 0.5^50, about 2e-15.
    cam->PresetIndex = 7;
    bool sawFast = false, sawSlow = false;
    for (int i = 0; i < 50; ++i) {
        ActionPreset* chosen = cam->GetPresets();
        sawFast |= chosen == fast;
        sawSlow |= chosen == slow;
    }
    EXPECT_TRUE(sawFast && sawSlow) << "an index outside the presets chooses at random";
}

TEST_F(ActionCameraTest, WhenTheCamerasChangedTheirStatesAreLeftButTheCameraStillGoesHome) {
    Play();
    cam->ActionBullet(5.0f);
    cam->transform().SetPosition(ls::Vec3(1, 2, 3));
    EXPECT_FALSE(PlayerCamera()->enabled());
    // A camera added after the take-over means the remembered states no longer match the cameras
    // present, so ClearTarget leaves the player's camera off but still moves the action camera
    // home.
    ls::GameObject::Create("LateCamera")->AddComponent<ls::Camera>();
    cam->ClearTarget();
    EXPECT_FALSE(PlayerCamera()->enabled());
    EXPECT_EQ(cam->transform().position(), kRest);

    // This take-over finds the player's camera already off, so giving the remembered states back
    // leaves it off.
    cam->ActionBullet(5.0f);
    cam->ClearTarget();
    EXPECT_FALSE(PlayerCamera()->enabled()) << "remembered as it was at this take-over";
}

}  // namespace
}  // namespace game::test

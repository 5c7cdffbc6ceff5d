// The message line, the pause screen's sound switches, the outline button's cool-down and the radial.

#include "game/flow/level_fail_wait_radial.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game::test {
namespace {

using P = PlayerPrefsManager;

class HudTest : public GameplayFixture {};

// The messages share one text object, and a call takes effect at once: no frame runs between them,
// and the newest text is the one that stays until HideKillingInfo switches the object off.
TEST_F(HudTest, LaterMessageReplacesTheEarlierOne) {
    StartLevel(1, 1, false, 0, 59);
    gsm->SetPlayerDeath();
    EXPECT_TRUE(gsm->killingInfoText->gameObject().activeSelf());
    EXPECT_EQ(gsm->killingInfoText->text, "You Died!");
    gsm->SetKillingInfo();
    EXPECT_EQ(gsm->killingInfoText->text, "AN INNOCENT HAS BEEN KILLED!");
    gsm->SetKillingPoliceInfo();
    EXPECT_EQ(gsm->killingInfoText->text, "A Policeman has been killed!");
    gsm->SetBomberHit();
    EXPECT_EQ(gsm->killingInfoText->text, "Dont shoot on the vest");
    gsm->HideKillingInfo();
    EXPECT_FALSE(gsm->killingInfoText->gameObject().activeSelf());
}

// On is stored as 3 and off as 0. The handler reads the toggle, stores the value and switches the
// audio object, and the click is heard when the result is on.
TEST_F(HudTest, SoundSwitchStoresItAndClicksOnlyWhenOn) {
    P::SetAmbientSound(3);
    StartLevel(1, 1, false, 0, 59);
    EXPECT_TRUE(gsm->ambientSound->isOn()) << "the stored switch shows on the pause screen";
    EXPECT_TRUE(gsm->buttonAudioSource->gameObject().activeSelf());

    // Setting the toggle without notifying keeps its own callback out, so the handler runs once,
    // from the direct call, and the click counts below are exact.
    gsm->ambientSound->SetIsOnWithoutNotify(false);
    gsm->Set_AmbientSound();
    EXPECT_EQ(P::GetAmbientSound(), 0);
    EXPECT_FALSE(gsm->buttonAudioSource->gameObject().activeSelf());
    EXPECT_EQ(recording.StartCount("button_click"), 0);

    gsm->ambientSound->SetIsOnWithoutNotify(true);
    gsm->Set_AmbientSound();
    EXPECT_EQ(P::GetAmbientSound(), 3);
    EXPECT_TRUE(gsm->buttonAudioSource->gameObject().activeSelf());
    EXPECT_EQ(recording.StartCount("button_click"), 1);
}

// The handler switches the whole music object, while the volume is set on the source and leaves
// that object alone.
TEST_F(HudTest, MusicSwitchTurnsTheMusicObjectOffAndOn) {
    StartLevel(1, 1, false, 0, 59);
    EXPECT_FALSE(gsm->bgMusicAudioSource->gameObject().activeSelf()) << "a fresh profile has music off";
    gsm->ambientMusic->SetIsOnWithoutNotify(true);
    gsm->Set_AmbientMusic();
    EXPECT_EQ(P::GetAmbientMusic(), 3);
    EXPECT_TRUE(gsm->bgMusicAudioSource->gameObject().activeSelf());
    gsm->BackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(gsm->bgMusicAudioSource->volume(), 0.25f);
}

// The cool-down adds up play time: 3 s before the pause and 2.8 s after it make 5.8 s, just short
// of 5.9, and 0.2 s more make 6.0 s. The button returning also clears outlineCheck.
TEST_F(HudTest, OutlineButtonComesBackAfterFivePointNineSecondsOfPlayAndPauseStopsTheClock) {
    StartLevel(1, 1, false, 0, 59);
    gsm->OkButton();
    gsm->outlineButton->SetActive(true);
    gsm->OnClick_ToggleOutline();
    EXPECT_TRUE(gsm->outlineCheck);
    EXPECT_FALSE(gsm->outlineButton->activeSelf());
    RunSeconds(3);
    gsm->PauseGame();
    // Twenty seconds is well over the whole cool-down, so a clock that ran on through the pause
    // would bring the button back here.
    RunSeconds(20);
    EXPECT_FALSE(gsm->outlineButton->activeSelf()) << "no play time passes while paused";
    gsm->ResumeGame();
    RunSeconds(2.8f);
    EXPECT_FALSE(gsm->outlineButton->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(gsm->outlineButton->activeSelf());
    EXPECT_FALSE(gsm->outlineCheck);
}

// The panel is switched off before the component is added, so the image handle is in place when a
// test activates it. The subscription is kept as a member so that it lasts as long as the test,
// and raised counts how often the event came.
class RadialTest : public GameplayFixture {
  protected:
    RadialTest() {
        panel = ls::GameObject::Create("levelFailScreen");
        panel->SetActive(false);
        radialWidget = ls::GameObject::Create("radial", &panel->transform())->AddComponent<ls::UiImage>();
        radial = panel->AddComponent<LevelFailWaitRadial>();
        radial->radial = ls::Handle<ls::UiImage>(radialWidget);
        subscription = LevelFailWaitRadial::Radial->Subscribe([this] { ++raised; });
    }
    ls::GameObject* panel;
    ls::UiImage* radialWidget;
    LevelFailWaitRadial* radial;
    ls::Subscription subscription;
    int raised = 0;
};

// At 30 frames a second, 75 frames are 2.5 s, half of the five seconds. Another 80 bring it to 155
// frames, or 5.17 s, just past the end, and the last 30 check that the empty radial does not raise
// the event again.
TEST_F(RadialTest, EmptiesInFiveSecondsOfScaledTimeAndTellsOnce) {
    ls::Time::SetTargetFrameRate(30);
    panel->SetActive(true);
    EXPECT_EQ(radialWidget->fillAmount(), 1.0f);
    app.RunFrames(75);
    EXPECT_NEAR(radialWidget->fillAmount(), 0.5f, 0.01f);
    app.RunFrames(80);
    EXPECT_EQ(radialWidget->fillAmount(), 0.0f);
    EXPECT_EQ(raised, 1);
    app.RunFrames(30);
    EXPECT_EQ(raised, 1);
}

// At this scale five scaled seconds would take fifty million real ones, so 300 frames leave the
// radial practically full and the event unraised.
TEST_F(RadialTest, StaysFullOnTheResultScreensTimeScale) {
    ls::Time::SetTimeScale(1e-7f);
    panel->SetActive(true);
    app.RunFrames(300);
    EXPECT_GT(radialWidget->fillAmount(), 0.999f);
    EXPECT_EQ(raised, 0);
}

// Stop has to cancel the run as well as hide the image: the 400 frames that follow are more than
// the 310 that complete a run at the end of this test, yet nothing is raised.
TEST_F(RadialTest, StopHidesItFullAndReactivationStartsAgain) {
    panel->SetActive(true);
    app.RunFrames(60);
    radial->Stop();
    EXPECT_FALSE(radialWidget->gameObject().activeSelf());
    EXPECT_EQ(radialWidget->fillAmount(), 1.0f);
    app.RunFrames(400);
    EXPECT_EQ(raised, 0);
    // Activation is what starts a run, so switching the panel off and on also shows the image that
    // Stop had hidden.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(radialWidget->gameObject().activeSelf());
    app.RunFrames(310);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace game::test

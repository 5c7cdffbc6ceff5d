// The breath gauge: a held breath lasts 1 / speed seconds of game time (so 12.5 s of real time at the
// impact camera's 0.4, and forever while paused), a second press does not refill it, the music ends at
// half volume, the scope overlay is held still while it lasts.

#include "game/player/lungs_settings.h"

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_state_manager.h"
#include "game/player/register_player.h"

namespace game {
namespace {

// Runs a LungsSettings button with its gauge image, the scope overlay's animator and a music
// source held by the GameStateManager. A breath starts from the Breath input or from a direct
// OffNoise call; startCounting then stays set while frames drain the gauge, and is cleared when
// the breath ends. FramesHeld counts frames on that flag, and the tests divide by 50, the target
// frame rate set last in the constructor, to get real seconds.
class LungsSettingsTest : public ::testing::Test {
  protected:
    LungsSettingsTest() {
        ls::RegisterUiComponents();
        ls::RegisterAnimationComponents();
        RegisterPlayerTypes();
        auto* state = ls::GameObject::Create("GameState");
        // Kept inactive until the music source is assigned, so the manager doesn't wake without
        // it.
        state->SetActive(false);
        auto* manager = state->AddComponent<GameStateManager>();
        music = ls::GameObject::Create("bgMusic")->AddComponent<ls::AudioSource>();
        // Differs from both 0.1 and 0.5, the volumes expected during and after a breath, so
        // neither check can pass by leaving the music alone.
        music->SetVolume(0.8f);
        manager->bgMusicAudioSource = music;
        state->SetActive(true);

        auto* overlay = ls::GameObject::Create("scope");
        scope = overlay->AddComponent<ls::Animator>();
        scope->controller = app.GetSubsystem<ls::Assets>().Load<ls::AnimatorController>("animation/scope");

        auto* button = ls::GameObject::Create("breathButton");
        // The button wakes only after speed, animator and gauge are set, because the component
        // hides the gauge at startup.
        button->SetActive(false);
        lungs = button->AddComponent<LungsSettings>();
        lungs->speed = 0.2f;
        lungs->scopeZoom = scope;
        gauge = ls::GameObject::Create("lungs", &button->transform())->AddComponent<ls::UiImage>();
        lungs->lungsImage = gauge;
        button->SetActive(true);
        app.RunFrame();
        ls::Time::SetTargetFrameRate(50);
    }

    /// Frames until the breath ends, up to `limit`.
    int FramesHeld(int limit) {
        int frames = 0;
        // The limit stops the loop if the breath never ends, as would happen at time scale 0.
        while (lungs->startCounting && frames < limit) {
            app.RunFrame();
            ++frames;
        }
        return frames;
    }

    ls::Application app;
    ls::AudioSource* music = nullptr;
    ls::Animator* scope = nullptr;
    LungsSettings* lungs = nullptr;
    ls::UiImage* gauge = nullptr;
};

TEST_F(LungsSettingsTest, TheGaugeIsHiddenAndFullUntilTheButtonIsPressed) {
    EXPECT_FALSE(gauge->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    ls::Input().TapButton("Breath");
    app.RunFrame();
    EXPECT_TRUE(lungs->startCounting);
    EXPECT_TRUE(gauge->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);
    // One more frame lets the animator move to its new state before it is read.
    app.RunFrame();
    EXPECT_EQ(scope->CurrentStateInfo().name, "Held");
}

TEST_F(LungsSettingsTest, ABreathLastsOneOverSpeedSecondsOfGameTime) {
    struct Case {
        float timeScale;
        float realSeconds;
    };
    // At speed 0.2 a full gauge lasts 5 s of game time: 250 frames at scale 1, and 5 / 0.4 = 12.5
    // s or 625 frames at 0.4. The tolerance is one and a half frames.
    for (const Case c : {Case{1.0f, 5.0f}, Case{0.4f, 12.5f}}) {
        ls::Time::SetTimeScale(c.timeScale);
        lungs->OffNoise();
        const int frames = FramesHeld(2000);
        EXPECT_NEAR(frames / 50.0f, c.realSeconds, 1.5f / 50.0f) << "time scale " << c.timeScale;
        EXPECT_FALSE(gauge->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(music->volume(), 0.5f) << "whatever it was before";
        app.RunFrame();
        EXPECT_EQ(scope->CurrentStateInfo().name, "Out");
    }
}

TEST_F(LungsSettingsTest, APausedGameHoldsTheBreathAndASecondPressDoesNotRefillIt) {
    lungs->OffNoise();
    // These 100 frames are 2 s, so about 0.6 of the gauge is left when the pause begins.
    app.RunFrames(100);
    const float left = gauge->fillAmount();
    ls::Time::SetTimeScale(0.0f);
    app.RunFrames(100);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), left);
    ls::Time::SetTimeScale(1.0f);

    lungs->OffNoise();
    EXPECT_FLOAT_EQ(gauge->fillAmount(), left);
    // The 100 frames before the pause count towards the 5 s; the 100 paused ones don't. A refill
    // by the second press would give about 7 s.
    EXPECT_NEAR((FramesHeld(2000) + 100) / 50.0f, 5.0f, 1.5f / 50.0f);
}

}  // namespace
}  // namespace game

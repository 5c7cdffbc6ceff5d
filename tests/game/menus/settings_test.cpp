// Settings: the controls shown from the store, the quality steps, and the sound and music switches.

#include "game/menus/settings.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/platform.h"
#include "engine/ui/toggle.h"
#include "game/menus/about_line.h"
#include "game/version.h"
#include "tests/game/menus/menus_fixture.h"

namespace game::test {
namespace {

// Builds the settings panel inactive, with its toggles, overlay and two audio sources. The sources
// are roots of their own, so they can be switched off while the panel stays open.
class SettingsTest : public MenusFixture {
  protected:
    SettingsTest() {
        panel = Make("settings", nullptr, false);
        settings = panel->AddComponent<Settings>();
        ls::GameObject* group = Make("Quality", panel);
        auto* toggles = group->AddComponent<ls::ToggleGroup>();
        for (auto* field : {&settings->AmbientSound, &settings->AmbientMusic, &settings->amplifyColor})
            *field = Handle(Make("toggle", panel)->AddComponent<ls::Toggle>());
        // The three quality toggles share one group, so turning one on turns the others off. The
        // three switches above stay outside it and are independent of each other.
        for (auto* field :
             {&settings->lowQualityToggle, &settings->midQualityToggle, &settings->highQualityToggle}) {
            *field = Handle(Make("quality", group)->AddComponent<ls::Toggle>());
            (*field)->SetGroup(toggles);
        }
        settings->loadingQuality = Handle(Make("loadingQuality", panel, false));
        settings->buttonAudioSource = Handle(Make("buttonAudioSource")->AddComponent<ls::AudioSource>());
        settings->bgMusicAudioSource = Handle(Make("bgMusicAudioSource")->AddComponent<ls::AudioSource>());
    }
    // In the order low, mid, high, to match the rows in the tests.
    std::array<bool, 3> QualityShown() const {
        return {settings->lowQualityToggle->isOn(), settings->midQualityToggle->isOn(),
                settings->highQualityToggle->isOn()};
    }
    // Reads the level the platform has in use, not the stored one, so a test can tell applying a
    // level from storing it.
    int Level() { return app.GetSubsystem<ls::Platform>().qualityLevel(); }

    ls::GameObject* panel = nullptr;
    Settings* settings = nullptr;
};

TEST_F(SettingsTest, AFreshProfileShowsSoundAndMusicOnAndLowQuality) {
    P::InitialiseFirstRun(100);
    // Starts from a level other than the expected 0, so that the 0 read below proves the stored
    // quality was applied on activation.
    app.GetSubsystem<ls::Platform>().SetQualityLevel(4);
    panel->SetActive(true);
    EXPECT_TRUE(settings->AmbientSound->isOn());
    EXPECT_TRUE(settings->AmbientMusic->isOn());
    EXPECT_FALSE(settings->amplifyColor->isOn());
    EXPECT_EQ(QualityShown(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Level(), 0);
    EXPECT_TRUE(settings->buttonAudioSource->gameObject().activeSelf());
    EXPECT_TRUE(settings->bgMusicAudioSource->gameObject().activeSelf());
}

TEST_F(SettingsTest, StoredQualityLevelsAreAppliedAndShownWhenTheyAreASteps) {
    struct Case {
        int32_t stored;
        std::array<bool, 3> shown;
    };
    // 2 is no step: it is applied, and the toggles keep what they showed (mid, from the case before).
    const Case cases[] = {{0, {true, false, false}},
                          {3, {false, true, false}},
                          {5, {false, false, true}},
                          {3, {false, true, false}},
                          {2, {false, true, false}}};
    for (const Case& c : cases) {
        P::SetQuality(c.stored);
        // Called directly, as the panel stays inactive here; calling it again for each case must
        // pick up the newly stored value.
        settings->Initialization();
        EXPECT_EQ(Level(), c.stored);
        EXPECT_EQ(QualityShown(), c.shown) << c.stored;
    }
}

TEST_F(SettingsTest, ChoosingMidStoresThreeAndShowsTheOverlayForTwoSeconds) {
    panel->SetActive(true);
    // The step is set by a call and not by tapping its toggle, so the toggles have to follow the
    // level.
    settings->SetQualityLevel(3);
    EXPECT_EQ(P::GetQuality(), 3);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(QualityShown(), (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(settings->loadingQuality->activeSelf());
    // 1.9 seconds is just short of the overlay's two, and the 0.2 that follow take the clock to
    // 2.1, past its end.
    Run(1.9f);
    EXPECT_TRUE(settings->loadingQuality->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(settings->loadingQuality->activeSelf());
}

TEST_F(SettingsTest, SwitchesAreStoredAndSwitchTheirSources) {
    P::InitialiseFirstRun(100);
    panel->SetActive(true);
    // The handler takes no argument and reads the toggle, so the toggle has to be set first. A
    // switch stores 3 for on and 0 for off.
    settings->AmbientSound->SetIsOn(false);
    settings->Set_AmbientSound();
    EXPECT_EQ(P::GetAmbientSound(), 0);
    EXPECT_FALSE(settings->buttonAudioSource->gameObject().activeSelf());
    settings->AmbientMusic->SetIsOn(false);
    settings->Set_AmbientMusic();
    EXPECT_EQ(P::GetAmbientMusic(), 0);
    EXPECT_FALSE(settings->bgMusicAudioSource->gameObject().activeSelf());
    settings->amplifyColor->SetIsOn(true);
    settings->Set_AmplifyColor();
    EXPECT_EQ(P::GetAmbientColor(), 3);
    // Turning the sound back on must reach a source whose object is inactive by now, so it cannot
    // depend on that object still running.
    settings->AmbientSound->SetIsOn(true);
    settings->Set_AmbientSound();
    EXPECT_EQ(P::GetAmbientSound(), 3);
    EXPECT_TRUE(settings->buttonAudioSource->gameObject().activeSelf());
}

TEST_F(SettingsTest, TheAboutLineShowsTheVersionOfTheBuild) {
    ls::GameObject* about = Make("About", panel, false);
    ls::Text* label = MakeText("Label", about);
    label->gameObject().AddComponent<AboutLine>();
    // Has no visible effect yet, because the panel above it is still inactive; the line is filled
    // in when the panel opens. The expected text is built from `kVersion`, so a new version needs
    // no change here.
    about->SetActive(true);
    panel->SetActive(true);
    EXPECT_EQ(label->text, "Longshot " + std::string(kVersion) + " - MIT licence");
}

}  // namespace
}  // namespace game::test

// The zoom slider: its minimum by rifle, the scope overlay's triggers around 15 degrees (none at
// exactly 15), the zoom switch following the maximum, and the reset.

#include "game/player/slider_settings.h"

#include <gtest/gtest.h>

#include "tests/game/player/rifle_rig.h"

namespace game::test {
namespace {

// Drives the zoom slider of the rifle rig and checks what its settings make of each value. The
// rig's Build wires slider and settings together; BuildWithScope adds a real animator for the
// overlay, whose state name then shows which trigger has fired.
class SliderSettingsTest : public RifleRig {
  protected:
    void BuildWithScope() {
        Build();
        // The rifle shows and hides the overlay; these checks are about the slider alone.
        gun->gameObject().SetActive(false);
        scope->SetActive(true);
        scopeAnimator = scope->AddComponent<ls::Animator>();
        scopeAnimator->controller =
            app.GetSubsystem<ls::Assets>().Load<ls::AnimatorController>("animation/scope");
        settings->scopeZoom = scopeAnimator;
    }
    std::string State() { return std::string(scopeAnimator->CurrentStateInfo().name); }

    ls::Animator* scopeAnimator = nullptr;
};

TEST_F(SliderSettingsTest, TheSmallestFieldOfViewFollowsTheChosenRifle) {
    Build();
    struct Case {
        int32_t gun;
        float minimum;
    };
    for (const Case c :
         {Case{0, 6.0f}, Case{1, 2.0f}, Case{2, 8.0f}, Case{3, 1.0f}, Case{4, 3.0f}, Case{-1, 6.0f}}) {
        // The chosen rifle is stored before the settings come back on, because the minimum is
        // picked as they are activated.
        PlayerPrefsManager::SetCurrentlySelectedPlayer(c.gun);
        settings->gameObject().SetActive(false);
        // Overwrites the minimum left by the previous rifle, so that an old result is not taken
        // for a new one.
        slider->SetMinValue(3.0f);
        settings->gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(slider->minValue(), c.minimum)
            << "rifle " << c.gun << " (one naming no rifle: the first)";
    }
}

TEST_F(SliderSettingsTest, TheScopeTurnsInBelowFifteenAndOutAboveAndExactlyFifteenFiresNothing) {
    BuildWithScope();
    struct Case {
        float value;
        const char* state;
        bool zoom;
    };
    // The order matters, as 15 is reached once from each side: after 14 the overlay must stay in,
    // after 16 it must stay out. The zoom switch turns off only at the maximum, 60, so at 16 the
    // overlay is out while the zoom is still on.
    for (const Case c : {Case{14.0f, "In", true}, Case{15.0f, "In", true}, Case{16.0f, "Out", true},
                         Case{15.0f, "Out", true}, Case{8.0f, "In", true}, Case{60.0f, "Out", false}}) {
        slider->SetValue(c.value);
        app.RunFrame();
        EXPECT_EQ(State(), c.state) << "slider at " << c.value;
        EXPECT_EQ(settings->shouldZoom, c.zoom) << "slider at " << c.value;
        EXPECT_FLOAT_EQ(settings->zoomValue, c.value);
    }
}

TEST_F(SliderSettingsTest, ResetAndSwitchingTheSliderOffPutItBackToItsMaximum) {
    Build();
    slider->SetValue(10.0f);
    EXPECT_TRUE(settings->shouldZoom);
    settings->Reset();
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    EXPECT_FALSE(settings->shouldZoom);
    // Zooms in again, so that switching off has something to put back.
    slider->SetValue(10.0f);
    settings->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    EXPECT_FALSE(settings->shouldZoom);
}

}  // namespace
}  // namespace game::test

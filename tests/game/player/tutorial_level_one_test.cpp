// The first level's tutorial: the swipe hint until the view has turned (a yaw of exactly 100 keeps it),
// the fire and reload buttons and the pointing hand for 2 s on zooming in, the first return of the zoom
// slider to its maximum ending the first run; on any other level nothing changes.

#include "game/player/tutorial_level_one.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/player/player_ui_manager.h"
#include "game/player/register_player.h"
#include "game/player/slider_settings.h"
#include "game/profile/player_prefs_manager.h"

namespace game {
namespace {

// The fixture builds a gameplay screen with a zoom slider, two buttons, two hint hands and a view
// object, all tied to one TutorialLevelOne. Input reaches the tutorial in two ways: turning the
// view, which is noticed when a frame runs, and moving the slider, whose effect on the buttons is
// checked straight after SetValue. The tests switch objects on or off beforehand so that each
// check shows a change made by the tutorial, or the lack of one.
class TutorialLevelOneTest : public ::testing::Test {
protected:
    // Map and level are stored before the screen wakes, and the screen stays inactive until every
    // reference is set. The closing frame runs with the view at its starting rotation.
    void Build(int32_t map, int32_t level) {
        ls::RegisterUiComponents();
        RegisterPlayerTypes();
        PlayerPrefsManager::SetSMap(map);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
        auto* screen = ls::GameObject::Create("gameplayScreen");
        screen->SetActive(false);
        auto* sliderObject = ls::GameObject::Create("zoomSlider", &screen->transform());
        slider = sliderObject->AddComponent<ls::Slider>();
        slider->SetMaxValue(60.0f);
        slider->SetValueWithoutNotify(60.0f);
        auto* settings = sliderObject->AddComponent<SliderSettings>();
        settings->slider = slider;
        settings->zoomSlider = ls::Handle<ls::GameObject>(sliderObject);
        // The listener is given by object and function name, so renaming the function would break
        // the link without a compile error.
        slider->onValueChanged.Add(sliderObject, "OnChangeFunction");
        screen->AddComponent<PlayerUIManager>()->slider = slider;
        tutorial = screen->AddComponent<TutorialLevelOne>();
        fire = Part("fireButton", tutorial->fireButton, true);
        reload = Part("reloadButton", tutorial->reloadButton, true);
        firstHand = Part("FirstHand", tutorial->FirstHand, true);
        secondHand = Part("SecondHand", tutorial->SecondHand, false);
        view = ls::GameObject::Create("PlayerFpsLvl1");
        // The starting angles are pitch 0, yaw 100 and roll 0, which the swipe cases are measured
        // against.
        view->transform().SetRotation(ls::Euler(0.0f, 100.0f, 0.0f));
        tutorial->PlayerFpsLvl1 = ls::Handle<ls::GameObject>(view);
        screen->SetActive(true);
        app.RunFrame();
    }

    // Creates an object and stores its handle in the tutorial's field, passed by reference, so a
    // single call fills both the tutorial and the test's own pointer.
    ls::GameObject* Part(const char* name, ls::Handle<ls::GameObject>& field, bool active) {
        auto* o = ls::GameObject::Create(name);
        o->SetActive(active);
        field = ls::Handle<ls::GameObject>(o);
        return o;
    }

    ls::Application app;
    ls::Slider* slider = nullptr;
    TutorialLevelOne* tutorial = nullptr;
    ls::GameObject *fire = nullptr, *reload = nullptr, *firstHand = nullptr, *secondHand = nullptr,
                   *view = nullptr;
};

TEST_F(TutorialLevelOneTest, TheSwipeHintStaysUntilPitchYawAndRollHaveAllLeftTheirStart) {
    Build(1, 0);
    struct Case {
        ls::Vec3 euler;
        bool hintShown;
    };
    // (10, 100, 30) reads back with a yaw of exactly 100.
    for (const Case c : {Case{{0.0f, 100.0f, 0.0f}, true}, Case{{10.0f, 100.0f, 30.0f}, true},
                         Case{{10.0f, 90.0f, 0.0f}, true}, Case{{0.0f, 90.0f, 5.0f}, true},
                         Case{{10.0f, 90.0f, 5.0f}, false}}) {
        // Hint and slider go back to their state before a swipe, so each case is judged by its own
        // frame and not by the one before.
        slider->gameObject().SetActive(false);
        firstHand->SetActive(true);
        // One angle still at its start is enough to keep the hint: the second case keeps yaw 100,
        // the third roll 0 and the fourth pitch 0. Only (10, 90, 5) differs from (0, 100, 0) in
        // all three, which hides the hint and brings up the slider.
        view->transform().SetRotation(ls::Euler(c.euler));
        app.RunFrame();
        // The angles are read back from the rotation for the failure message, since they can
        // differ from the ones put in.
        const ls::Vec3 seen = view->transform().eulerAngles();
        EXPECT_EQ(firstHand->activeSelf(), c.hintShown) << seen.x << " " << seen.y << " " << seen.z;
        EXPECT_EQ(slider->gameObject().activeSelf(), !c.hintShown);
    }
}

TEST_F(TutorialLevelOneTest, ZoomingInShowsTheButtonsAndTheHandForTwoSecondsUntilTheFirstReturnToNoZoom) {
    Build(1, 0);
    fire->SetActive(false);
    reload->SetActive(false);
    slider->SetValue(30.0f);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(reload->activeSelf());
    EXPECT_TRUE(secondHand->activeSelf());
    // At 60 frames a second this is 114 frames or 1.9 s, and the next 12 reach 2.1 s, so the
    // hand's 2 s end between the two checks.
    app.RunFrames(static_cast<int>(1.9f * 60));
    EXPECT_TRUE(secondHand->activeSelf());
    app.RunFrames(static_cast<int>(0.2f * 60));
    EXPECT_FALSE(secondHand->activeSelf());
    // The hand going away does not end the first run; only the slider's return to 60 does.
    EXPECT_TRUE(tutorial->FirstRun);

    slider->SetValue(60.0f);
    EXPECT_FALSE(tutorial->FirstRun);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(reload->activeSelf());

    // From now on every change shows both buttons, and never the hand.
    for (const float value : {20.0f, 60.0f}) {
        // Only the fire button is switched off again. The reload button is still off from the end
        // of the first run, so the first pass proves that both come back. The pass at 60 shows
        // that a return to the maximum no longer hides them.
        fire->SetActive(false);
        slider->SetValue(value);
        EXPECT_TRUE(fire->activeSelf());
        EXPECT_TRUE(reload->activeSelf());
        EXPECT_FALSE(secondHand->activeSelf());
    }
}

TEST_F(TutorialLevelOneTest, OnAnyOtherLevelTheButtonsAndHintsAreLeftAlone) {
    // Each pair breaks one half of the condition: the first has the right map with another level,
    // the second the right level with another map.
    for (const auto& [map, level] : {std::pair{1, 3}, std::pair{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "map " << map << " level " << level);
        // The second pass builds a whole new screen in the same Application and points the
        // fixture's members at it.
        Build(map, level);
        // One button starts off and the other on, so showing or hiding them would both be noticed.
        // The slider moves and the rotation that follow are the ones that trigger every step on
        // the first level.
        fire->SetActive(false);
        slider->SetValue(30.0f);
        slider->SetValue(60.0f);
        view->transform().SetRotation(ls::Euler(10.0f, 90.0f, 5.0f));
        app.RunFrame();
        EXPECT_FALSE(fire->activeSelf());
        EXPECT_TRUE(reload->activeSelf());
        EXPECT_FALSE(secondHand->activeSelf());
        EXPECT_TRUE(firstHand->activeSelf());
        EXPECT_TRUE(tutorial->FirstRun);
    }
}

}  // namespace
}  // namespace game

// The first level's tutorial: the swipe hint until the player swipes the view on the swipe pad, sideways
// or up and down, then the zoom slider; the fire and reload buttons and the pointing hand for 2 s on zooming
// in, the first return of the zoom slider to its maximum ending the first run; on any other level nothing
// changes.

#include "game/player/tutorial_level_one.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_system.h"
#include "game/player/player_ui_manager.h"
#include "game/player/register_player.h"
#include "game/player/slider_settings.h"
#include "game/profile/player_prefs_manager.h"

namespace game {
namespace {

// Builds a small gameplay screen with a swipe pad, a zoom slider, two buttons and two hands, and
// plays the tutorial on it. Build stores the map and level and wires the parts before the screen
// goes active. The tests then act as the player does, by Swipe through the UI system or by setting
// the slider, and read the result from which parts are active.
class TutorialLevelOneTest : public ::testing::Test {
  protected:
    void Build(int32_t map, int32_t level) {
        ls::RegisterUiComponents();
        RegisterPlayerTypes();
        ls::Ui().SetScreenSize(1920, 1080);
        canvas = ls::GameObject::Create("Canvas");
        canvas->AddComponent<ls::Canvas>();
        // The swipe pad over the whole screen, as the gameplay screen has it.
        auto* pad = ls::GameObject::Create("LookPad", &canvas->transform());
        pad->AddComponent<ls::RectTransform>()->Stretch();
        pad->AddComponent<ls::UiImage>();
        pad->AddComponent<ls::TouchPad>()->sensitivity = 1.0f;
        PlayerPrefsManager::SetSMap(map);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
        auto* screen = ls::GameObject::Create("gameplayScreen");
        // Kept inactive while its components are added and their fields filled, so that activation
        // finds the slider, the buttons, the hands and the view already in place.
        screen->SetActive(false);
        auto* sliderObject = ls::GameObject::Create("zoomSlider", &screen->transform());
        slider = sliderObject->AddComponent<ls::Slider>();
        slider->SetMaxValue(60.0f);
        // Starts at the maximum, which means no zoom, without raising a change that could count as
        // a first return to it.
        slider->SetValueWithoutNotify(60.0f);
        auto* settings = sliderObject->AddComponent<SliderSettings>();
        settings->slider = slider;
        settings->zoomSlider = ls::Handle<ls::GameObject>(sliderObject);
        // The listener is named by a string, which the compiler does not check against the method.
        slider->onValueChanged.Add(sliderObject, "OnChangeFunction");
        screen->AddComponent<PlayerUIManager>()->slider = slider;
        tutorial = screen->AddComponent<TutorialLevelOne>();
        fire = Part("fireButton", tutorial->fireButton, true);
        reload = Part("reloadButton", tutorial->reloadButton, true);
        firstHand = Part("FirstHand", tutorial->FirstHand, true);
        secondHand = Part("SecondHand", tutorial->SecondHand, false);
        view = ls::GameObject::Create("PlayerFpsLvl1");
        tutorial->PlayerFpsLvl1 = ls::Handle<ls::GameObject>(view);
        screen->SetActive(true);
        app.RunFrame();
    }

    // Makes a 120 by 120 part on the canvas and puts its handle in the tutorial's own field,
    // passed by reference. The returned pointer is for the test's checks.
    ls::GameObject* Part(const char* name, ls::Handle<ls::GameObject>& field, bool active) {
        auto* o = ls::GameObject::Create(name, &canvas->transform());
        auto* rect = o->AddComponent<ls::RectTransform>();
        rect->sizeDelta = {120.0f, 120.0f};
        o->SetActive(active);
        field = ls::Handle<ls::GameObject>(o);
        return o;
    }

    /// A drag on the swipe pad from the middle of the screen by (dx, dy) pixels, in five moves.
    void Swipe(float dx, float dy) {
        ls::UiSystem& ui = ls::Ui();
        const ls::Vec2 from(960.0f, 540.0f);
        ui.PointerDown(from);
        app.RunFrame();
        // Each move gets a frame of its own, so that the pad sees a drag and not a single jump. A
        // swipe of 240 pixels sideways goes from x 960 to 1008, 1056 and so on to 1200, 48 pixels
        // a frame.
        for (int i = 1; i <= 5; ++i) {
            ui.PointerMove(from + ls::Vec2(dx, dy) * (static_cast<float>(i) / 5.0f));
            app.RunFrame();
        }
        ui.PointerUp(from + ls::Vec2(dx, dy));
        // Leaves frames after the release for the tutorial to respond before the caller checks it.
        app.RunFrames(2);
    }

    ls::Application app;
    ls::GameObject* canvas = nullptr;
    ls::Slider* slider = nullptr;
    TutorialLevelOne* tutorial = nullptr;
    ls::GameObject *fire = nullptr, *reload = nullptr, *firstHand = nullptr, *secondHand = nullptr,
                   *view = nullptr;
};

TEST_F(TutorialLevelOneTest, ASwipeOnThePadInAnyDirectionEndsTheSwipeHint) {
    Build(1, 0);
    struct Case {
        const char* swipe;
        ls::Vec2 by;
        bool hintShown;
    };
    // The first case moves only 6 by 4 pixels in all and must leave the hint up. The others cover
    // both axes and both signs, so a check of one axis or of positive movement alone would fail.
    for (const Case c : {Case{"a twitch", {6.0f, 4.0f}, true}, Case{"sideways", {240.0f, 0.0f}, false},
                         Case{"to the left", {-240.0f, 0.0f}, false}, Case{"upwards", {0.0f, 160.0f}, false},
                         Case{"diagonally", {-120.0f, -90.0f}, false}}) {
        SCOPED_TRACE(c.swipe);
        // Puts the hint back and hides the slider for each case, since an earlier swipe has
        // already swapped them.
        slider->gameObject().SetActive(false);
        firstHand->SetActive(true);
        app.RunFrame();
        Swipe(c.by.x, c.by.y);
        EXPECT_EQ(firstHand->activeSelf(), c.hintShown);
        EXPECT_EQ(slider->gameObject().activeSelf(), !c.hintShown);
    }

    // Before the player's view is in play, swipes count for nothing.
    view->SetActive(false);
    // Restores the hint state that the last case ended, so that a swipe counted by mistake would
    // show.
    firstHand->SetActive(true);
    slider->gameObject().SetActive(false);
    Swipe(300.0f, 0.0f);
    EXPECT_TRUE(firstHand->activeSelf());
}

TEST_F(TutorialLevelOneTest, ThePointingHandPointsAtTheFireButtonWhereverItIs) {
    for (const ls::Vec2 place : {ls::Vec2(1700.0f, 220.0f), ls::Vec2(400.0f, 800.0f)}) {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.y);
        // Builds a new set of objects for each place and points the fixture's members at it, so
        // the second place is tried with a fresh first run.
        Build(1, 0);
        auto* button = fire->GetComponent<ls::RectTransform>();
        // With both anchors in the canvas corner, the anchored position is measured from that
        // corner, and the two places lie at opposite sides of the screen.
        button->anchorMin = button->anchorMax = {0.0f, 0.0f};
        button->anchoredPosition = place;
        button->sizeDelta = {250.0f, 250.0f};
        slider->SetValue(30.0f);
        // Stops here if the hand is not shown, as its rectangle would then say nothing about where
        // it points.
        ASSERT_TRUE(secondHand->activeSelf());
        const ls::Rect target = button->screenRect();
        const ls::Rect hand = secondHand->GetComponent<ls::RectTransform>()->screenRect();
        // The hand's right edge is compared with the button's left edge, so the hand must lie to
        // the left of the button on either side of the screen.
        EXPECT_NEAR(hand.xMax(), target.x, 20.0f) << "the finger ends just short of the button";
        EXPECT_NEAR(hand.yMax(), target.yMax(), 1.0f) << "level with the button's top";
    }
}

TEST_F(TutorialLevelOneTest, ZoomingInShowsTheButtonsAndTheHandForTwoSecondsUntilTheFirstReturnToNoZoom) {
    Build(1, 0);
    // Both buttons start hidden, so that only the zoom can have shown them.
    fire->SetActive(false);
    reload->SetActive(false);
    slider->SetValue(30.0f);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(reload->activeSelf());
    EXPECT_TRUE(secondHand->activeSelf());
    // At 60 frames a second this is 114 frames, or 1.9 s, and the hand is still up. The 12 frames
    // of the next step bring it to 2.1 s, just past its 2 s.
    app.RunFrames(static_cast<int>(1.9f * 60));
    EXPECT_TRUE(secondHand->activeSelf());
    app.RunFrames(static_cast<int>(0.2f * 60));
    EXPECT_FALSE(secondHand->activeSelf());
    EXPECT_TRUE(tutorial->FirstRun);

    // The first return to 60 ends the first run and hides both buttons again, whereas a later
    // return to 60 shows them.
    slider->SetValue(60.0f);
    EXPECT_FALSE(tutorial->FirstRun);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(reload->activeSelf());

    // From now on every change shows both buttons, and never the hand.
    for (const float value : {20.0f, 60.0f}) {
        fire->SetActive(false);
        slider->SetValue(value);
        EXPECT_TRUE(fire->activeSelf());
        EXPECT_TRUE(reload->activeSelf());
        EXPECT_FALSE(secondHand->activeSelf());
    }
}

TEST_F(TutorialLevelOneTest, OnAnyOtherLevelTheButtonsAndHintsAreLeftAlone) {
    // One case is a later level of the first map, the other level 0 of another map, so neither the
    // map nor the level alone may start the tutorial.
    for (const auto& [map, level] : {std::pair{1, 3}, std::pair{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "map " << map << " level " << level);
        Build(map, level);
        // One button is hidden and the other left shown, so that a change in either direction
        // would be noticed. The slider steps and the swipe below are those that would show the
        // buttons, end the first run and end the swipe hint on the first level.
        fire->SetActive(false);
        slider->SetValue(30.0f);
        slider->SetValue(60.0f);
        Swipe(300.0f, 100.0f);
        EXPECT_FALSE(fire->activeSelf());
        EXPECT_TRUE(reload->activeSelf());
        EXPECT_FALSE(secondHand->activeSelf());
        EXPECT_TRUE(firstHand->activeSelf());
        EXPECT_TRUE(tutorial->FirstRun);
    }
}

}  // namespace
}  // namespace game

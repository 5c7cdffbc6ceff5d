// Buttons, sliders, toggles and text inputs: what the player's presses and the game's code do to them,
// and what they tell their listeners.

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ls::test {
namespace {

// ---- Buttons ----

class ButtonTest : public UiTest {
  protected:
    // The button covers x 100 to 300 and y 100 to 180 on screen. Each click is recorded twice, as
    // "Ping" in the probe through the authored binding and in codeClicks through the code
    // subscription, so a test can check both routes separately.
    ButtonTest() {
        face = Widget<UiImage>("Play", {100, 100, 200, 80});
        button = face->gameObject().AddComponent<Button>();
        // A child of the face, so its rectangle counts from the face's lower left corner: on
        // screen it covers x 120 to 280 and y 120 to 160.
        label = Widget<Text>("Label", {20, 20, 160, 40}, &face->gameObject());
        button->onClick.Add(&probe->gameObject(), "Ping");
        subscription = button->clicked.Subscribe([this] { ++codeClicks; });
    }
    UiImage* face;
    Button* button;
    Text* label;
    int codeClicks = 0;
    // Held as a member so that it lasts for the whole test. Members of the derived class are
    // destroyed before those of UiTest, so it goes while the application still exists.
    Subscription subscription;
};

// The rows share one button and run in sequence. Each row therefore sets both flags again and
// zeroes the counter, so that nothing carries over from the row before.
TEST_F(ButtonTest, ClicksReachBindingsAndCodeOnlyWhenThePressCounts) {
    // The last two ways split a press across the button's edge: a click needs both the press and
    // the release on the button, so neither half alone counts.
    enum class Way { Tap, ScenarioClick, TapOnLabel, PressAndSlideOff, PressOffAndSlideOn };
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
        Way way;
        int clicks;
    };
    const Case cases[] = {
        {"tap", true, true, Way::Tap, 1},
        {"scenario click", true, true, Way::ScenarioClick, 1},
        {"tap on its label goes to the button", true, true, Way::TapOnLabel, 1},
        {"released elsewhere", true, true, Way::PressAndSlideOff, 0},
        {"pressed elsewhere, released on it", true, true, Way::PressOffAndSlideOn, 0},
        {"not interactable: tap ignored", false, true, Way::Tap, 0},
        {"not interactable: scenario click ignored", false, true, Way::ScenarioClick, 0},
        {"not interactable: tap on its label ignored", false, true, Way::TapOnLabel, 0},
        {"disabled button", true, false, Way::Tap, 0},
    };
    // The middle of the face: 100 + 200 / 2 across and 100 + 80 / 2 up.
    const Vec2 centre{200, 140};
    const Vec2 onLabel{130, 130};
    // Well past the button's right edge at 300 and its top at 180.
    const Vec2 outside{1000, 1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        codeClicks = 0;
        switch (c.way) {
            case Way::Tap:
                Tap(centre);
                break;
            case Way::ScenarioClick:
                // Names the object instead of a screen point. Like a tap, it takes effect in the
                // next frame, hence the RunFrame before anything is checked.
                ui.Click(button->gameObject());
                app.RunFrame();
                break;
            case Way::TapOnLabel:
                Tap(onLabel);
                break;
            case Way::PressAndSlideOff:
                ui.PointerDown(centre);
                // Press, move and release are all issued before the frame runs, so a whole gesture
                // is handled in order within a single RunFrame.
                ui.PointerMove(outside);
                ui.PointerUp(outside);
                app.RunFrame();
                break;
            case Way::PressOffAndSlideOn:
                ui.PointerDown(outside);
                ui.PointerMove(centre);
                ui.PointerUp(centre);
                app.RunFrame();
                break;
        }
        EXPECT_EQ(codeClicks, c.clicks);
        // Take also empties the probe's list, so the next row counts from zero.
        EXPECT_EQ(probe->Take().size(), static_cast<std::size_t>(c.clicks)) << "authored bindings";
        // No row may leave the button held, including those where the finger comes up somewhere
        // else.
        EXPECT_FALSE(button->pressed());
    }
}

// Blocking is tested with two taps: one where the buttons overlap, which must reach neither, and
// one beside the play button, which proves that the button behind does answer when nothing covers
// it.
TEST_F(ButtonTest, ANonInteractableButtonStillHidesWhatLiesBelowIt) {
    auto* behind = Widget<Button>("Behind", {0, 0, 1920, 1080});
    // The image gives the pointer something to hit; without it the second tap would have no
    // surface to land on.
    behind->gameObject().AddComponent<UiImage>();
    behind->gameObject().transform().SetSiblingIndex(0);  // drawn first, under the play button
    int behindClicks = 0;
    // Declared after the counter it captures by reference, so it is destroyed first and cannot
    // outlive it.
    Subscription s = behind->clicked.Subscribe([&] { ++behindClicks; });
    button->SetInteractable(false);
    Tap({200, 140});
    EXPECT_EQ(codeClicks, 0);
    EXPECT_EQ(behindClicks, 0);
    Tap({1500, 900});
    EXPECT_EQ(behindClicks, 1);
}

// The finger goes down in one frame and up in a later one, which leaves room to look at the held
// state and to switch the button off in between.
TEST_F(ButtonTest, ShowsItsPressAndLosesItWhenSwitchedOff) {
    ui.PointerDown({200, 140});
    app.RunFrame();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(face->drawColor(), button->pressedColor);
    // The face takes the disabled colour at once, with no frame run in between, although the
    // finger is still down.
    button->SetInteractable(false);
    EXPECT_EQ(face->drawColor(), button->disabledColor);
    ui.PointerUp({200, 140});
    app.RunFrame();
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(codeClicks, 0) << "it could not be pressed any more when the finger came up";
}

TEST_F(ButtonTest, AClickOnAnInactiveObjectIsLostWithALogLine) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it must not stay installed after this
    // test returns.
    LogSink previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    face->gameObject().SetActive(false);
    ui.Click(face->gameObject());
    app.RunFrame();
    // Put back before the checks: a failing ASSERT leaves the function at once and would otherwise
    // skip this, with the sink still pointing at the dead vector.
    SetLogSink(previous);
    EXPECT_EQ(codeClicks, 0);
    // Fatal on purpose, since the next check reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    // The line must give the object's path from the root, so that a reader of the log can tell
    // which click was lost.
    EXPECT_NE(lines[0].find("Canvas/Play"), std::string::npos) << lines[0];
}

// ---- Sliders ----

class SliderTest : public UiTest {
  protected:
    SliderTest() {
        // The track's image is what the pointer hits.
        slider = Widget<UiImage>("Zoom", {100, 100, 200, 20})->gameObject().AddComponent<Slider>();
        subscription = slider->valueChanged.Subscribe([this](float v) { seen.push_back(v); });
    }
    // Hands over the values heard so far and starts a new list, so each check covers just what
    // happened since the previous call. Calling it without using the result discards earlier
    // notifications.
    std::vector<float> Seen() { return std::exchange(seen, {}); }
    Slider* slider;
    std::vector<float> seen;
    Subscription subscription;
};

// The steps build on each other: each one starts from the value the step before left behind. The
// range is the slider's default, 0 to 1.
TEST_F(SliderTest, NotifiesOncePerRealChange) {
    struct Step {
        const char* what;
        float set;
        float value;
        int notifications;
    };
    // Clamping comes before the comparison with the old value. 5 becomes 1, which differs from
    // 0.25 and notifies; 2 then also becomes 1, which is no change and stays silent.
    const Step steps[] = {
        {"a change", 0.25f, 0.25f, 1},
        {"the same value again", 0.25f, 0.25f, 0},
        {"above the maximum: clamped", 5.0f, 1.0f, 1},
        {"above again: still the maximum", 2.0f, 1.0f, 0},
        {"NaN is ignored", std::nanf(""), 1.0f, 0},
        {"below the minimum", -3.0f, 0.0f, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        slider->SetValue(s.set);
        EXPECT_EQ(slider->value(), s.value);
        auto got = Seen();
        ASSERT_EQ(got.size(), static_cast<std::size_t>(s.notifications));
        // Silent steps leave the list empty. Where there is a notification, it must carry the
        // clamped value and not the one passed in.
        if (!got.empty()) {
            EXPECT_EQ(got[0], s.value);
        }
    }
    // The value really moves here, from 0 to 0.5, so the silence is due to the call and not to an
    // unchanged value.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(SliderTest, WholeNumbersRoundHalvesToEven) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    struct Step {
        float set, value;
        int notifications;
    };
    // Rounding also comes before the comparison: after 2.5 has given 2, 2.2 gives 2 again and
    // nobody is told. The two halves go to the even neighbour, 2.5 down to 2 and 3.5 up to 4.
    const Step steps[] = {{2.4f, 2, 1}, {2.6f, 3, 1}, {2.5f, 2, 1},
                          {2.2f, 2, 0}, {3.5f, 4, 1}, {10.4f, 10, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        slider->SetValue(s.set);
        EXPECT_EQ(slider->value(), s.value);
        EXPECT_EQ(Seen().size(), static_cast<std::size_t>(s.notifications));
    }
}

TEST_F(SliderTest, MovingAnEndBringsTheValueInAndNotifies) {
    // The zoom slider: its minimum is set by the chosen rifle while it sits at its maximum, unzoomed.
    slider->SetMaxValue(60);
    slider->SetValue(60);
    // Throws away the notification for 60, so that the next check sees only what moving the
    // minimum causes.
    Seen();
    slider->SetMinValue(6);
    EXPECT_EQ(slider->value(), 60.0f);
    EXPECT_TRUE(Seen().empty()) << "a value still in range is left alone";
    // 3 lies below the new minimum and is raised to 6; listeners hear 6.
    slider->SetValue(3);
    EXPECT_EQ(Seen(), std::vector<float>{6});
    // The value sits at 6, so raising the minimum to 8 pushes it up and notifies although nobody
    // called SetValue.
    slider->SetMinValue(8);
    EXPECT_EQ(Seen(), std::vector<float>{8});
    // The range is now inverted, 8 to 4, and the value drops from 8 to 4.
    slider->SetMaxValue(4);
    EXPECT_EQ(slider->value(), 4.0f) << "with min above max the value sits at max";
    EXPECT_EQ(Seen(), std::vector<float>{4});
}

// The track runs from x 100 to 300 and the range is 0 to 10, so one whole step is 20 pixels: x =
// 150 is 2.5, which rounds to the even 2, and x = 160 is exactly 3.
TEST_F(SliderTest, DraggingAlongItSetsTheValueAndMovesTheFill) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    GameObject* area = Place("FillArea", {0, 0, 200, 20}, &slider->gameObject());
    // The fill has no size of its own, so its width comes entirely from its anchors, which the
    // slider moves: at half value it spans 0 to 0.5 of the 200 pixel area, 100 pixels.
    slider->fillRect = Place("Fill", {0, 0, 0, 0}, area)->GetComponent<RectTransform>();
    slider->handleRect =
        Place("Handle", {0, 0, 20, 20}, &slider->gameObject())->GetComponent<RectTransform>();

    // Only the press has to hit the track, at y 100 to 120. The moves that follow leave it above
    // and below, and just their x counts.
    ui.PointerDown({100, 110});  // at the minimum end: no change
    ui.PointerMove({150, 130});  // 2.5 → 2
    ui.PointerMove({160, 90});   // 3
    ui.PointerMove({161, 90});   // 3.05 → 3, no change
    ui.PointerMove({500, 500});  // past the end: 10
    ui.PointerMove({600, 500});  // still 10
    ui.PointerUp({600, 500});
    app.RunFrame();
    // All the moves are handled in one frame, yet each change is reported by itself: they are not
    // merged into the last position.
    EXPECT_EQ(Seen(), (std::vector<float>{2, 3, 10}));
    EXPECT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    EXPECT_EQ(slider->handleRect->anchorMin.x, 1.0f);

    // Setting the value from code moves the fill immediately, without running a frame.
    slider->SetValue(5);
    EXPECT_EQ(slider->fillRect->anchorMax.x, 0.5f);
    EXPECT_NEAR(slider->fillRect->screenRect().width, 100.0f, 1e-3f);

    // The track is turned upright. Its pivot is the lower left corner, so it now covers x 100 to
    // 120 and y 100 to 300, and a tap at y = 240 is 0.7 of the way up, giving 7.
    slider->direction = SliderDirection::BottomToTop;
    slider->GetComponent<RectTransform>()->sizeDelta = {20, 200};
    area->GetComponent<RectTransform>()->sizeDelta = {20, 200};
    // Drops the 5 set above, so that only the tap is checked.
    Seen();
    Tap({110, 100 + 200 * 0.7f});
    EXPECT_EQ(Seen(), std::vector<float>{7});

    // The tap at y = 110 would mean 0.5, rounded to 0, if it were accepted, so a value still at 7
    // shows that it was ignored.
    slider->SetInteractable(false);
    Tap({110, 110});
    EXPECT_EQ(slider->value(), 7.0f) << "a slider that is not interactable cannot be dragged";
}

// The four bindings run in the order they were added. The slider is not set to whole numbers, so
// it keeps 2.5, and the 2 that TakeInt receives comes from the conversion to its integer
// parameter.
TEST_F(SliderTest, AuthoredBindingsGetTheNewValueWhenTheyTakeOne) {
    GameObject* target = &probe->gameObject();
    slider->SetMaxValue(10);
    slider->onValueChanged.Add(target, "TakeFloat");
    slider->onValueChanged.Add(target, "Ping");                  // takes nothing: called without
    slider->onValueChanged.Add(target, "TakeInt");               // rounded
    slider->onValueChanged.Add(target, "TakeFloat", float{-1});  // its own argument wins
    slider->SetValue(2.5f);
    EXPECT_EQ(probe->Take(),
              (std::vector<std::string>{"TakeFloat 2.5", "Ping", "TakeInt 2", "TakeFloat -1"}));
    EXPECT_EQ(Seen(), std::vector<float>{2.5f}) << "code hears after the bindings";
}

// ---- Toggles ----

TEST_F(UiTest, ToggleReportsItsNewStateAndEveryPress) {
    auto* box = Widget<UiImage>("Sound", {0, 0, 80, 80});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    auto* mark = Widget<UiImage>("Checkmark", {10, 10, 60, 60}, &box->gameObject());
    // The mark is shown while the toggle is on and hidden while it is off, by enabling and
    // disabling the graphic.
    toggle->graphic = mark;
    GameObject* panel = GameObject::Create("Panel");
    // Binds an operation of the game object itself, not of a component, so the panel follows the
    // toggle.
    toggle->onValueChanged.Add(panel, "SetActive");
    toggle->onValueChanged.Add(&probe->gameObject(), "TakeBool");
    toggle->onClick.Add(&probe->gameObject(), "Ping");
    toggle->SetIsOn(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(probe->Take(), std::vector<std::string>{"TakeBool true"}) << "code changed it: no press";

    // A player's click flips the state, and both lists of listeners run: the value's first, then
    // the click's.
    ui.Click(toggle->gameObject());
    app.RunFrame();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(panel->activeSelf()) << "SetActive bound by name gets the new state";
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(probe->Take(), (std::vector<std::string>{"TakeBool false", "Ping"}))
        << "value first, then press";

    // The toggle is already off, so this is no change and stays silent. The next line does change
    // it, but without notifying, so the probe must remain empty after both.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(probe->Take().empty());

    // The point lies inside both the box (0 to 80) and the mark (10 to 70). The mark's object has
    // no toggle, so its parent takes the press.
    Tap({40, 40});  // on the check mark: the press goes up to the toggle
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(probe->Take(), (std::vector<std::string>{"TakeBool false", "Ping"}));
}

// The settings panel's three quality steps.
class ToggleGroupTest : public UiTest {
  protected:
    // Builds three toggles in one group and writes their events into a single list, as "1 on" or
    // "1 pressed", so tests can check the order across toggles as well as the events.
    ToggleGroupTest() {
        group = canvas->AddComponent<ToggleGroup>();
        const char* names[] = {"Low", "Mid", "High"};
        for (int i = 0; i < 3; ++i) {
            Toggle* t = Widget<UiImage>(names[i], {100.0f + 100 * i, 100, 80, 80})
                            ->gameObject()
                            .AddComponent<Toggle>();
            t->SetGroup(group);
            // The index is captured by value; by reference it would refer to a loop variable that
            // no longer exists when the event arrives.
            subscriptions.push_back(t->valueChanged.Subscribe(
                [this, i](bool on) { changes.push_back(fmt::format("{} {}", i, on ? "on" : "off")); }));
            subscriptions.push_back(
                t->clicked.Subscribe([this, i] { changes.push_back(fmt::format("{} pressed", i)); }));
            toggles.push_back(t);
        }
        // Tests start with toggle 0 on, and the events from getting there are dropped.
        toggles[0]->SetIsOn(true);
        changes.clear();
    }
    std::vector<std::string> Changes() { return std::exchange(changes, {}); }
    // Goes the player's way, through a click handled in a frame, so it reports a press. Calling
    // SetIsOn directly does not.
    void Press(int i) {
        ui.Click(toggles[i]->gameObject());
        app.RunFrame();
    }
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;
};

// The toggle being replaced reports off before the new one reports on, and the press comes last.
// From code the order is the same, without the press.
TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOff) {
    Press(1);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"0 off", "1 on", "1 pressed"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"1 off", "2 on"}));
}

TEST_F(ToggleGroupTest, TheOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    Press(0);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(Changes(), std::vector<std::string>{"0 pressed"}) << "a press, but no change";
    // The refusal must be silent too: the next check of the list, after the second press, would
    // show any event it caused.
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(toggles[0]->isOn()) << "code cannot leave the group with none on either";

    // With this set, pressing the toggle that is on turns it off, and the group may have none on.
    group->allowSwitchOff = true;
    Press(0);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(Changes(), (std::vector<std::string>{"0 off", "0 pressed"}));

    group->allowSwitchOff = false;
    toggles[2]->SetIsOn(true);
    // An explicit request to clear the group works even while allowSwitchOff is false; the rule
    // binds only single toggles.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, OnlyActiveTogglesAreMembers) {
    toggles[2]->gameObject().SetActive(false);
    // Being inactive, it can be switched on without turning toggle 0 off, so two toggles are on at
    // this point.
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->isOn()) << "an inactive toggle does not take part";
    // Cleared before the toggle comes back, so the list checked below covers both its return and
    // the switch to toggle 1.
    Changes();
    toggles[2]->gameObject().SetActive(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"0 off", "2 off", "1 on"}));
}

// ---- Text input ----

class InputFieldTest : public UiTest {
  protected:
    // The input covers x 100 to 700 and the Ok button x 800 to 1000, which gives the tests a place
    // to press that is outside the input. The probe records the end of an edit, while changes
    // collects each new text during it.
    InputFieldTest() {
        field = Widget<UiImage>("NameInput", {100, 100, 600, 80})->gameObject().AddComponent<InputField>();
        shown = Widget<Text>("Text", {10, 10, 580, 60}, &field->gameObject());
        hint = Widget<Text>("Placeholder", {10, 10, 580, 60}, &field->gameObject());
        hint->text = "Sniper";
        field->textComponent = shown;
        field->placeholder = hint;
        field->onEndEdit.Add(&probe->gameObject(), "TakeString");
        subscription = field->valueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        other = Widget<Button>("Ok", {800, 100, 200, 80});
        other->gameObject().AddComponent<UiImage>();
    }
    InputField* field;
    Text* shown;
    Text* hint;
    Button* other;
    std::vector<std::string> changes;
    Subscription subscription;
};

TEST_F(InputFieldTest, TypingFromTheWindowReachesTheFocusedInput) {
    // Typed before the tap, so no input has the focus and the text is lost; the exact "Abc"
    // checked below would fail if it were kept for later.
    ui.TypeText("lost");  // nothing focused yet
    Tap({400, 140});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui.focusedInput(), field);
    // One TypeText call is one change, "Abcd", however many characters it brings; the backspace is
    // the second, "Abc".
    ui.TypeText("Ab\ncd");
    ui.TypeBackspace();
    app.RunFrame();
    EXPECT_EQ(field->text(), "Abc") << "a single line: the line break is dropped";
    EXPECT_EQ(shown->text, "Abc");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Abcd", "Abc"}));
    EXPECT_TRUE(probe->Take().empty()) << "still editing";

    // Submitting drops the focus and reports the final text once, through onEndEdit.
    ui.TypeSubmit();
    app.RunFrame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(probe->Take(), std::vector<std::string>{"TakeString Abc"});

    field->SetText("");
    EXPECT_TRUE(hint->enabled()) << "the placeholder returns with an empty text";
}

TEST_F(InputFieldTest, AnEditEndsWhenThePlayerPressesElsewhere) {
    // No Focus call comes first: inserting text is enough to open an edit, which the tap on the Ok
    // button then ends.
    field->InsertText("Ana");
    Tap({900, 140});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(probe->Take(), std::vector<std::string>{"TakeString Ana"});

    field->Focus();
    // Unlike a press elsewhere, hiding the input ends the edit without reporting any text.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ui.focusedInput(), nullptr);
    EXPECT_TRUE(probe->Take().empty()) << "hiding the input drops the focus quietly";
    field->gameObject().SetActive(true);
    field->Submit();
    EXPECT_TRUE(probe->Take().empty()) << "no edit to end";
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharacters) {
    struct Case {
        const char* typed;
        int32_t limit;
        const char* text;
    };
    // A limit of 0 means no limit. The second row types six characters of two bytes each and keeps
    // five of them, ten bytes. The third literal is split because a "b" right after \xFF would be
    // read as another hex digit.
    const Case cases[] = {
        {"Sniper", 5, "Snipe"},
        {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", 5,
         "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"},  // ÉÉÉÉÉÉ
        {"a\xFF"
         "b\xC3",
         0, "ab"},  // malformed bytes dropped
        {"tab\there", 0, "tabhere"},
        {"   ", 0, "   "},  // spaces are a name like any other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared first, so the inserted text is measured against the limit alone and not against
        // what the last row left.
        field->SetText("");
        field->SetCharacterLimit(c.limit);
        field->InsertText(c.typed);
        EXPECT_EQ(field->text(), c.text);
    }
    field->SetCharacterLimit(0);
    field->SetText("Jos\xC3\xA9");
    field->Backspace();
    EXPECT_EQ(field->text(), "Jos") << "one character, two bytes";
    field->SetText("Sniper");
    // Lowering the limit also shortens text that is already there, not just later typing.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "Sni");
}

// Only well-formed, printable text reaches a name: every case is typed between "a" and "b".
TEST_F(InputFieldTest, KeepsOnlyWellFormedPrintableText) {
    struct Case {
        const char* what;
        const char* bytes;
        const char* kept;  // what stays between the a and the b
    };
    // A rejected sequence vanishes whole, with no replacement character, and the "b" after it must
    // survive, so a bad sequence may not swallow its neighbour. The bounds are tested from both
    // sides: U+10FFFF is kept, while \xF4\x90\x80\x80, which would be U+110000, is dropped.
    const Case cases[] = {
        {"a surrogate (U+D800)", "\xED\xA0\x80", ""},
        {"a surrogate pair's low half (U+DC00)", "\xED\xB0\x80", ""},
        {"an overlong slash", "\xC0\xAF", ""},
        {"an overlong three-byte form", "\xE0\x80\xAF", ""},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", ""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", ""},
        {"NEL (U+0085)", "\xC2\x85", ""},
        {"CSI (U+009B)", "\xC2\x9B", ""},
        {"DEL", "\x7F", ""},
        {"right-to-left override (U+202E)", "\xE2\x80\xAE", ""},
        {"left-to-right embedding (U+202A)", "\xE2\x80\xAA", ""},
        {"first strong isolate (U+2068)", "\xE2\x81\xA8", ""},
        {"pop directional isolate (U+2069)", "\xE2\x81\xA9", ""},
        {"right-to-left mark (U+200F)", "\xE2\x80\x8F", ""},
        {"line separator (U+2028)", "\xE2\x80\xA8", ""},
        {"e acute", "\xC3\xA9", "\xC3\xA9"},
        {"the last code point (U+10FFFF)", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a letter of Hebrew", "\xD7\x90", "\xD7\x90"},
        {"a target emoji (U+1F3AF)", "\xF0\x9F\x8E\xAF", "\xF0\x9F\x8E\xAF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a std::string makes + join text; between plain literals and pointers it
        // would not. Adding "b" separately also keeps it out of the hex escapes.
        const std::string typed = std::string("a") + c.bytes + "b";
        field->SetText("");
        field->InsertText(typed);
        EXPECT_EQ(field->text(), std::string("a") + c.kept + "b");
        // The same bytes go in through the other entrance, since text set by code must pass the
        // same filter as typed text.
        field->SetText(typed);
        EXPECT_EQ(field->text(), std::string("a") + c.kept + "b") << "set by code";
    }
}

TEST_F(InputFieldTest, ANonInteractableInputTakesNoTyping) {
    field->SetInteractable(false);
    // Inserting, deleting and tapping are all refused, so the text stays empty and the focus is
    // never taken.
    field->InsertText("x");
    field->Backspace();
    Tap({400, 140});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
    // SetText is not held back by the interactable flag, and the shown text follows at once.
    field->SetText("code may still set it");
    EXPECT_EQ(shown->text, "code may still set it");
}

}  // namespace
}  // namespace ls::test

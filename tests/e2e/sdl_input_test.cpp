// The window's events as the game reads them: synthetic SDL events through SdlInput into the input layer
// and the UI of a fresh application (no window is opened).

#include "app/sdl_input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_system.h"

namespace longshot {
namespace {

using ls::KeyCode;

// Fills in the key symbol but no scancode, so the tests depend on the symbol alone. The braces
// zero every other field, here and in the builders below.
SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A `which` of 0 stands for a real mouse; tests pass SDL_TOUCH_MOUSEID to imitate the mouse events
// SDL makes out of touches.
SDL_Event MouseButton(int x, int y, bool down, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Position and movement are given separately, so a test has to keep them consistent. The button
// mask stays zero: that a button is held can be learnt only from an earlier MouseButton event.
SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    // The whole-number field loses fractions: for half a notch y is 0 and preciseY is 0.5.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = direction;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    // An ordinary touch device, distinct from SDL_MOUSE_TOUCHID. Finger positions and movements
    // are fractions of the window, with y growing downwards.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

SDL_Event Text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed buffer: longer text would be cut to fit and still end in a null.
    SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
    return e;
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A 1920 x 1080 view (one pixel per reference pixel of the canvas) with a "Jump" TouchButton in its top
// left corner, 200 x 200 pixels.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest() {
        // The component types are registered before the first object that uses them is made.
        ls::RegisterUiComponents();
        // The UI and the SDL side each keep a view size; they have to agree for a press to land on
        // the right object.
        ui.SetScreenSize(1920, 1080);
        sdl.SetViewSize(1920, 1080);
        canvas = ls::GameObject::Create("Canvas");
        canvas->AddComponent<ls::Canvas>();
        // Place counts y from the bottom, so 880 to 1080 is the top 200 pixels, which SDL's
        // coordinates call 0 to 200.
        jump = Place("Jump", 0, 880, 200, 200)->AddComponent<ls::TouchButton>();
        jump->buttonName = "Jump";
    }

    /// An object on the canvas covering (x, y, width, height) from the bottom left, with an image to hit.
    ls::GameObject* Place(const char* name, float x, float y, float width, float height) {
        ls::GameObject* o = ls::GameObject::Create(name, &canvas->transform());
        auto* layout = o->AddComponent<ls::RectTransform>();
        // With both anchors and the pivot at the bottom left, the anchored position is the
        // object's own bottom-left corner.
        layout->anchorMin = layout->anchorMax = layout->pivot = {0.0f, 0.0f};
        layout->anchoredPosition = {x, y};
        layout->sizeDelta = {width, height};
        o->AddComponent<ls::UiImage>();
        return o;
    }

    // Hands the events over in order but runs no frame; a test runs one before it reads the input
    // layer.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) sdl.Handle(e);
    }

    // Members are built in this order: the application first, then the references, then SdlInput,
    // which needs both references already bound.
    ls::Application app;
    ls::InputSystem& input = ls::Input();
    ls::UiSystem& ui = ls::Ui();
    SdlInput sdl{input, ui};
    ls::GameObject* canvas = nullptr;
    ls::TouchButton* jump = nullptr;
};

TEST(SdlKeyCodes, MapToTheGamesKeyNumbers) {
    const struct {
        SDL_Keycode sdl;
        KeyCode game;
    } cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_r, static_cast<KeyCode>(114)},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_LSHIFT, static_cast<KeyCode>(304)},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F11, KeyCode::F11},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_F13, KeyCode::None},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_KP_5, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFor(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    // And back, for the keys a scenario's hand presses.
    for (const auto& c : cases) {
        if (c.game == KeyCode::None) continue;
        EXPECT_EQ(KeyCodeFor(SdlKeyFor(c.game)), c.game) << SDL_GetKeyName(c.sdl);
    }
    EXPECT_EQ(SdlKeyFor(KeyCode::None), SDLK_UNKNOWN);
}

TEST_F(SdlInputTest, KeysAreHeldUntilReleasedRepeatsAreNotPressesAndEscapeIsTheBackKey) {
    Feed({Key(SDLK_ESCAPE, true), Key(SDLK_r, true)});
    app.RunFrame();
    EXPECT_TRUE(input.backKeyDown());
    EXPECT_TRUE(input.GetKeyDown(static_cast<KeyCode>(114)));
    Feed({Key(SDLK_r, true, /*repeat=*/true)});
    app.RunFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::R)) << "a held key's repeats are no new presses";
    EXPECT_TRUE(input.GetKey(KeyCode::R));
    // Escape is still down here, so the back key reports the press and not the hold.
    EXPECT_FALSE(input.backKeyDown());
    // Caps Lock has no game key; pressing it must not disturb the others. Escape was never
    // released and is still held below.
    Feed({Key(SDLK_r, false), Key(SDLK_CAPSLOCK, true)});
    app.RunFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::R));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
}

TEST_F(SdlInputTest, DirectionKeysHoldTheMoveAxesAndSpaceHoldsJump) {
    Feed({Key(SDLK_w, true), Key(SDLK_RIGHT, true), Key(SDLK_SPACE, true)});
    app.RunFrame();
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.GetButton("Jump"));
    // The right arrow is still held from the first batch, so adding A brings the horizontal axis
    // to 0. W goes up and S goes down within one batch, leaving S alone.
    Feed({Key(SDLK_a, true), Key(SDLK_w, false), Key(SDLK_s, true), Key(SDLK_SPACE, false)});
    app.RunFrame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "left and right together cancel";
    EXPECT_EQ(input.GetAxis("Vertical"), -1.0f);
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(SdlInputTest, ALeftDragOverTheViewTurnsTheLookInFractionsOfItsWidthAndNeverFires) {
    // SDL counts from the top left: (100, 600) is in the lower half of the view, clear of the button.
    Feed({MouseButton(100, 600, true), MouseMotion(196, 546, 96, -54), MouseMotion(292, 546, 96, 0)});
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Fire1")) << "aiming never fires";
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 192.0f / 1920.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 54.0f / 1920.0f) << "moving up is positive, a pixel as across";
    EXPECT_EQ(input.pointerPosition(), ls::Vec2(292.5f, 1080.0f - 546.5f));
    Feed({MouseButton(292, 546, false), MouseMotion(400, 500, 108, -46)});
    app.RunFrame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "moving without a button pressed turns nothing";
}

TEST_F(SdlInputTest, TheRightButtonOverTheViewFiresAndNeverTurnsTheLook) {
    Feed({MouseButton(100, 600, true, 0, SDL_BUTTON_RIGHT), MouseMotion(196, 546, 96, -54)});
    app.RunFrame();
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "firing never turns the view";
    Feed({MouseButton(196, 546, false, 0, SDL_BUTTON_RIGHT)});
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetButtonUp("Fire1"));

    // Over a UI target it does nothing at all.
    Feed({MouseButton(50, 50, true, 0, SDL_BUTTON_RIGHT)});
    app.RunFrames(2);
    EXPECT_FALSE(input.GetButton("Fire1"));
    // The right button does not press the on-screen button either, though a left press at the same
    // point does.
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(SdlInputTest, OverTheGameplaysLookPadTheRightButtonFiresAndAQuickClickCounts) {
    // The gameplay screen lays a look pad over the whole view, under its controls: it is the view.
    ls::GameObject* pad = Place("LookPad", 0, 0, 1920, 1080);
    pad->AddComponent<ls::TouchPad>();
    pad->transform().SetSiblingIndex(0);
    Feed({MouseButton(900, 500, true, 0, SDL_BUTTON_RIGHT)});
    app.RunFrame();
    EXPECT_TRUE(input.GetButton("Fire1"));
    Feed({MouseButton(900, 500, false, 0, SDL_BUTTON_RIGHT)});
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Fire1"));

    // Pressed and let go between two frames: the frame still sees the press.
    Feed({MouseButton(900, 500, true, 0, SDL_BUTTON_RIGHT),
          MouseButton(900, 500, false, 0, SDL_BUTTON_RIGHT)});
    app.RunFrame();
    EXPECT_TRUE(input.GetButtonDown("Fire1"));

    // A control over the pad still keeps the button to itself.
    Feed({MouseButton(50, 50, true, 0, SDL_BUTTON_RIGHT)});
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
}

TEST_F(SdlInputTest, TwoFingersOnTheGameplaysLookPadPinchToZoom) {
    ls::GameObject* pad = Place("LookPad", 0, 0, 1920, 1080);
    pad->AddComponent<ls::TouchPad>();
    pad->transform().SetSiblingIndex(0);
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.4f), Finger(SDL_FINGERDOWN, 9, 0.5f, 0.6f)});
    app.RunFrame();
    // Spread from 0.2 to 0.3 screen heights apart: one notch, as over the bare view.
    Feed({Finger(SDL_FINGERMOTION, 9, 0.5f, 0.7f, 0.0f, 0.1f)});
    app.RunFrame();
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 1.0f, 1e-4f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "the pad's pinch is no swipe of the window's own";
    Feed({Finger(SDL_FINGERUP, 9, 0.5f, 0.7f)});
    app.RunFrame();

    // A finger on a control over the pad takes no part in a pinch.
    Feed({Finger(SDL_FINGERDOWN, 11, 50.0f / 1920, 50.0f / 1080),
          Finger(SDL_FINGERMOTION, 7, 0.5f, 0.2f, 0.0f, -0.2f)});
    app.RunFrame();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(SdlInputTest, LeftShiftHoldsTheBreathButtonAndItsKey) {
    // One key feeds two readings, the key itself and the named button, and both have to follow it.
    Feed({Key(SDLK_LSHIFT, true)});
    app.RunFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetButtonDown("Breath"));
    Feed({Key(SDLK_LSHIFT, false)});
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Breath"));
}

TEST_F(SdlInputTest, APressOnAUiTargetBelongsToTheUi) {
    // (50, 50) from the top left is inside the button in the top left corner, once y is flipped.
    Feed({MouseButton(50, 50, true), MouseMotion(150, 60, 100, 10)});
    // The drag ends at (150, 60), still on the button, and its 100 pixels must not leak into the
    // look.
    app.RunFrames(2);
    EXPECT_TRUE(input.GetButton("Jump")) << "the on-screen button took the press";
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    Feed({MouseButton(150, 60, false)});
    app.RunFrames(2);
    EXPECT_FALSE(input.GetButton("Jump"));

    // A finger on the button presses it too, and its motion turns nothing.
    Feed({Finger(SDL_FINGERDOWN, 3, 50.0f / 1920, 50.0f / 1080),
          Finger(SDL_FINGERMOTION, 3, 0.05f, 0.05f, 0.02f, 0.0f)});
    // The finger lands on the same pixel as the mouse did, (50, 50), and moves to (96, 54), still
    // inside the button.
    app.RunFrames(2);
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    Feed({Finger(SDL_FINGERUP, 3, 0.05f, 0.05f)});
    app.RunFrames(2);
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(SdlInputTest, AClickOnAnOnScreenButtonThatComesAndGoesWithinAFrameStillHoldsIt) {
    // A quick click: its press and release arrive together, before one frame. The UI hands them to the
    // button in that frame; the game reads the button from the next.
    Feed({MouseButton(50, 50, true), MouseButton(50, 50, false)});
    app.RunFrames(2);
    EXPECT_TRUE(input.GetButton("Jump")) << "the game sees the button held for a frame";
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    // A double click inside one frame is one press as the frame sees it.
    Feed({MouseButton(50, 50, true), MouseButton(50, 50, false), MouseButton(50, 50, true),
          MouseButton(50, 50, false)});
    app.RunFrames(2);
    EXPECT_TRUE(input.GetButton("Jump"));
    app.RunFrames(2);
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(SdlInputTest, OneFingerSwipesAndTwoFingersPinchInNotches) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.6f, 0.45f, 0.1f, -0.05f)});
    app.RunFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.1f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 0.05f * 1080.0f / 1920.0f) << "in widths, as across";
    EXPECT_FALSE(input.GetButton("Fire1")) << "touches do not fire";

    // The second finger 0.2 screen heights below the first, then moved to 0.3 away: spreading by a
    // tenth of the screen's height is one notch, as the wheel's.
    Feed({Finger(SDL_FINGERDOWN, 9, 0.6f, 0.65f), Finger(SDL_FINGERMOTION, 9, 0.6f, 0.75f, 0.0f, 0.1f)});
    app.RunFrame();
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 1.0f, 1e-4f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f) << "a pinch does not turn the look";
    Feed({Finger(SDL_FINGERMOTION, 7, 0.6f, 0.6f, 0.0f, 0.15f)});
    app.RunFrame();
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), -1.5f, 1e-4f) << "closing the fingers zooms out";

    Feed({Finger(SDL_FINGERUP, 9, 0.6f, 0.75f), Finger(SDL_FINGERMOTION, 7, 0.55f, 0.6f, -0.05f, 0.0f)});
    app.RunFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -0.05f) << "back to one finger: a swipe again";
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(SdlInputTest, TheWheelTurnsInNotchesAndWhatSdlEchoesFromTouchesIsIgnored) {
    Feed({Wheel(2), Wheel(1, SDL_MOUSEWHEEL_FLIPPED), Wheel(0.5f)});
    app.RunFrame();
    // The flipped wheel counts the other way: 2 - 1 + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 1.5f);
    Feed(
        {Wheel(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), MouseButton(100, 600, true, SDL_TOUCH_MOUSEID)});
    // The echo in the other direction, a mouse press reported as a finger. If echoes were let
    // through, a single press would act twice.
    SDL_Event mouseAsTouch = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouseAsTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Feed({mouseAsTouch});
    app.RunFrame();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(SdlInputTest, TypingGoesToTheFocusedInputInsteadOfTheGame) {
    auto* field = Place("Name", 600, 500, 600, 80)->AddComponent<ls::InputField>();
    field->Focus();
    // SDL reports a key and the text it types as separate events. The field holds "Abé" before the
    // backspaces; since "é" takes two bytes in UTF-8, deleting has to go by character to leave
    // "A".
    Feed({Key(SDLK_a, true), Text("Ab"), Text("é"), Key(SDLK_BACKSPACE, true),
          Key(SDLK_BACKSPACE, true, true)});
    app.RunFrame();
    EXPECT_EQ(field->text(), "A") << "text, then two backspaces (the second a repeat)";
    EXPECT_FALSE(input.GetKey(KeyCode::A)) << "typing is not playing";
    Feed({Key(SDLK_a, false), Key(SDLK_RETURN, true)});
    app.RunFrame();
    EXPECT_FALSE(field->isFocused()) << "Return ends the edit";
    // The same key again, now with the edit ended: the key reaches the game and the text event
    // goes nowhere.
    Feed({Key(SDLK_a, true), Text("a")});
    app.RunFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_EQ(field->text(), "A") << "without the focus nothing is typed";
}

TEST_F(SdlInputTest, LosingTheWindowsFocusLetsGoOfEverythingHeld) {
    // One held input of each kind: a key, a mouse button and a finger.
    Feed({Key(SDLK_w, true), MouseButton(100, 600, true, 0, SDL_BUTTON_RIGHT),
          Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    app.RunFrame();
    // Stops the test if the press never registered, since the checks after the focus loss would
    // then prove nothing.
    ASSERT_TRUE(input.GetButton("Fire1"));
    Feed({FocusLost()});
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    // Finger 7 moves without having come down again, so its 0.1 of the width must not turn the
    // look.
    Feed({Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f, 0.1f, 0.0f), MouseMotion(200, 600, 100, 0)});
    app.RunFrame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "presses from before are forgotten";
}

TEST_F(SdlInputTest, HighDensityScreensCountPointerPositionsInPixels) {
    ui.SetScreenSize(3840, 2160);
    // The last argument is the number of pixels in one window unit; SDL's mouse positions come in
    // units, the view size is in pixels.
    sdl.SetViewSize(3840, 2160, 2.0f);
    // The button covers the top 400 pixels (200 window units); 300 units down is the view.
    Feed({MouseButton(10, 300, true), MouseMotion(30, 300, 20, 0)});
    app.RunFrame();
    // The half is added before scaling: 30.5 x 2 = 61 and 300.5 x 2 = 601.
    EXPECT_EQ(input.pointerPosition(), ls::Vec2(61.0f, 2160.0f - 601.0f));
    // 20 units are 40 pixels, the same share of the width as 20 pixels on a 1920 view, so the look
    // turns alike on both screens.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 40.0f / 3840.0f);
    Feed({MouseButton(30, 300, false), MouseButton(30, 150, true)});
    app.RunFrames(2);
    EXPECT_TRUE(input.GetButton("Jump")) << "150 units down is 300 pixels: on the button";
}

}  // namespace
}  // namespace longshot

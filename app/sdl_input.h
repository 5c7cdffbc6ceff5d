#pragma once
// The window's SDL events turned into what the game reads: the input layer's axes, buttons and keys,
// and the UI's pointer and typing events.
//
//   left-button drag / one-finger swipe over the view  "Mouse X", "Mouse Y" (fractions of the view's
//                                                      width, up positive); it never fires
//   wheel / two-finger pinch                      "Mouse ScrollWheel" (notches; spreading is positive)
//   right mouse button not over a UI control      "Fire1" (it never turns the look); a look pad is the
//                                                 view, not a control
//   keys                                          key codes (ls::KeyCode); Escape is the back key
//   A/D or Left/Right, W/S or Up/Down, Space      "Horizontal", "Vertical" (-1..1), "Jump"
//   Left Shift                                    "Breath" as well as its key (the breath button's)
//   typing while a text input has the focus       UiSystem::TypeText / TypeBackspace / TypeSubmit
//
// A press that starts on a UI target belongs to the UI: its drag turns nothing and it does not fire.
// The on-screen TouchButton and TouchPad feed the input layer themselves, from the UI's events.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace ls {
class InputSystem;
class UiSystem;
}  // namespace ls

namespace longshot {

/// The game's code for an SDL key, or KeyCode::None for a key the game has no code for.
ls::KeyCode KeyCodeFor(SDL_Keycode key);
/// The SDL key that gives `code` (the first of two, as Return for the keypad's Enter), or SDLK_UNKNOWN.
SDL_Keycode SdlKeyFor(ls::KeyCode code);

/// Feeds SDL events to the input layer and the UI of the current application. Positions reach the UI
/// in pixels from the bottom left (SDL counts window units from the top left).
class SdlInput {
  public:
    /// "Mouse ScrollWheel" notches per change of the two fingers' distance by the screen's height.
    static constexpr float kPinchNotchesPerScreenHeight = 10.0f;
    /// The input layer source that holds "Fire1" for the mouse's fire button.
    static constexpr int kMouseSource = 1;

    SdlInput(ls::InputSystem& input, ls::UiSystem& ui);

    /// The view's size in pixels, and pixels per SDL window unit (above 1 on high-density screens).
    /// Call it when the window's size changes; until then 1280 x 720 at 1 pixel a unit.
    void SetViewSize(int pixelWidth, int pixelHeight, float pixelsPerUnit = 1.0f);

    /// Handles one event; events of no interest are ignored.
    void Handle(const SDL_Event& event);

    /// Lets go of everything held: keys, buttons, the mouse and fingers (the window lost the focus).
    void ReleaseAll();

  private:
    struct Finger {
        SDL_FingerID id = 0;
        int pointer = 0;         // the UI's pointer number
        ls::Vec2 position;       // pixels from the bottom left
        bool onUi = false;       // went down on a UI target
        bool onControl = false;  // went down on a UI target other than a look pad (which is the view)
    };

    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleWheel(const SDL_MouseWheelEvent& wheel);
    void HandleFingerDown(const SDL_TouchFingerEvent& touch);
    void HandleFingerMotion(const SDL_TouchFingerEvent& touch);
    void HandleFingerUp(const SDL_TouchFingerEvent& touch);
    void UpdateMoveAxes();

    ls::Vec2 FromWindowUnits(int x, int y) const;
    ls::Vec2 FromTouch(float x, float y) const;
    bool OverUi(ls::Vec2 position);
    /// Over a UI target other than a look pad (which stands for the view beneath it).
    bool OverControl(ls::Vec2 position);
    Finger* FindFinger(SDL_FingerID id);
    /// The distance in screen heights between the first two fingers down on the view, or -1.
    float PinchSpan() const;

    ls::InputSystem& input;
    ls::UiSystem& ui;
    float width = 1280.0f;
    float height = 720.0f;
    float pixelsPerUnit = 1.0f;
    bool mouseDown = false;
    bool mouseOnView = false;  // the mouse press started over the view (not a UI target)
    bool fireDown = false;     // the fire button (right) is held, pressed over the view
    std::vector<Finger> fingers;
    float pinchSpan = -1.0f;
    // Direction keys held, for the move axes: left, right, down, up.
    bool moveKeys[4] = {false, false, false, false};
};

}  // namespace longshot

#include "app/sdl_input.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/graphics.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_system.h"

namespace longshot {

using ls::KeyCode;

namespace {

// The input layer source that holds "Jump" for the keyboard.
constexpr int kKeyboardSource = 2;

// Counts on the KeyCode values of a run (letters, digits, function keys) following each other in
// the same order as SDL's.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// Which of the move keys (left, right, down, up) a key is, or -1.
int MoveKeyIndex(KeyCode code) {
    // The result indexes moveKeys, and UpdateMoveAxes relies on this order: 0 and 1 form the
    // horizontal axis, 2 and 3 the vertical one.
    switch (code) {
        case KeyCode::A:
        case KeyCode::LeftArrow:
            return 0;
        case KeyCode::D:
        case KeyCode::RightArrow:
            return 1;
        case KeyCode::S:
        case KeyCode::DownArrow:
            return 2;
        case KeyCode::W:
        case KeyCode::UpArrow:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

KeyCode KeyCodeFor(SDL_Keycode key) {
    // SDL's letter keycodes are the lower-case characters, in a row: SDLK_c is 2 past SDLK_a and
    // becomes the code 2 past KeyCode::A.
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            // HandleKey drops keys that end up here.
            return KeyCode::None;
    }
}

SDL_Keycode SdlKeyFor(KeyCode code) {
    static constexpr SDL_Keycode kOthers[] = {
        SDLK_BACKSPACE, SDLK_TAB,  SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_DELETE, SDLK_UP,   SDLK_DOWN,
        SDLK_RIGHT,     SDLK_LEFT, SDLK_RSHIFT, SDLK_LSHIFT, SDLK_RCTRL, SDLK_LCTRL,  SDLK_RALT, SDLK_LALT};
    for (SDL_Keycode key = SDLK_a; key <= SDLK_z; ++key)
        if (KeyCodeFor(key) == code) return key;
    for (SDL_Keycode key = SDLK_0; key <= SDLK_9; ++key)
        if (KeyCodeFor(key) == code) return key;
    for (SDL_Keycode key = SDLK_F1; key <= SDLK_F12; ++key)
        if (KeyCodeFor(key) == code) return key;
    for (SDL_Keycode key : kOthers)
        if (KeyCodeFor(key) == code) return key;
    return SDLK_UNKNOWN;
}

SdlInput::SdlInput(ls::InputSystem& input, ls::UiSystem& ui) : input(input), ui(ui) {}

// Width and height are kept at 1 or more because the mouse and pinch code divides by them.
// `unitScale` is the number of pixels in one window unit; zero or less counts as 1.
void SdlInput::SetViewSize(int pixelWidth, int pixelHeight, float unitScale) {
    width = static_cast<float>(std::max(pixelWidth, 1));
    height = static_cast<float>(std::max(pixelHeight, 1));
    pixelsPerUnit = unitScale > 0.0f ? unitScale : 1.0f;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            HandleKey(event.key, true);
            break;
        case SDL_KEYUP:
            HandleKey(event.key, false);
            break;
        case SDL_TEXTINPUT:
            if (ui.focusedInput() != nullptr) ui.TypeText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, false);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            HandleWheel(event.wheel);
            break;
        case SDL_FINGERDOWN:
            HandleFingerDown(event.tfinger);
            break;
        case SDL_FINGERMOTION:
            HandleFingerMotion(event.tfinger);
            break;
        case SDL_FINGERUP:
            HandleFingerUp(event.tfinger);
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default:
            break;
    }
}

// Clears the engine's held input and this object's own record of it together, so the two agree. A
// release that arrives later for a forgotten mouse button or finger is then ignored.
void SdlInput::ReleaseAll() {
    input.ReleaseAll();
    mouseDown = mouseOnView = fireDown = false;
    fingers.clear();
    pinchSpan = -1.0f;
    std::fill(std::begin(moveKeys), std::end(moveKeys), false);
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    // While a text input has the focus, keys type instead of playing; releases still reach the game so
    // that nothing held before stays held.
    if (down && ui.focusedInput() != nullptr) {
        if (key.keysym.sym == SDLK_BACKSPACE) ui.TypeBackspace();
        if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) ui.TypeSubmit();
        return;
    }
    // The system repeats a held key, but the game should see one press. The typing branch above
    // comes first, so a held Backspace goes on deleting.
    if (key.repeat != 0) return;
    const KeyCode code = KeyCodeFor(key.keysym.sym);
    if (code == KeyCode::None) return;
    input.SetKey(code, down);
    if (code == KeyCode::Space) input.SetButton("Jump", down, kKeyboardSource);
    // Left Shift holds the breath as the on-screen BREATH button does, gauge and all.
    if (code == KeyCode::LeftShift) input.SetButton("Breath", down, kKeyboardSource);
    if (const int move = MoveKeyIndex(code); move >= 0) {
        moveKeys[move] = down;
        UpdateMoveAxes();
    }
}

void SdlInput::UpdateMoveAxes() {
    auto axis = [](bool negative, bool positive) {
        // Opposite keys held together cancel out: 1 - 1 = 0.
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    };
    input.SetAxisHeld("Horizontal", axis(moveKeys[0], moveKeys[1]));
    input.SetAxisHeld("Vertical", axis(moveKeys[2], moveKeys[3]));
}

void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    // SDL also reports touches as a mouse; they are handled as fingers.
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const ls::Vec2 position = FromWindowUnits(button.x, button.y);
    input.SetPointerPosition(position);
    if (button.button == SDL_BUTTON_RIGHT) {
        // The fire button of its own: pressed over the view (the look pad is the view) it fires, and it
        // never turns the look.
        if (down && !OverControl(position)) {
            fireDown = true;
            input.SetButton("Fire1", true, kMouseSource);
        } else if (!down && fireDown) {
            fireDown = false;
            input.SetButton("Fire1", false, kMouseSource);
        }
        return;
    }
    if (button.button != SDL_BUTTON_LEFT) return;
    if (down) {
        mouseDown = true;
        mouseOnView = !OverUi(position);
        ui.PointerDown(position, 0);
    } else if (mouseDown) {
        mouseDown = mouseOnView = false;
        ui.PointerUp(position, 0);
    }
}

void SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const ls::Vec2 position = FromWindowUnits(motion.x, motion.y);
    input.SetPointerPosition(position);
    if (!mouseDown) return;
    ui.PointerMove(position, 0);
    if (!mouseOnView) return;
    // Both axes in fractions of the view's width: a pixel turns the look as far up as sideways.
    input.AddAxisDelta("Mouse X", static_cast<float>(motion.xrel) * pixelsPerUnit / width);
    input.AddAxisDelta("Mouse Y", -static_cast<float>(motion.yrel) * pixelsPerUnit / width);
}

void SdlInput::HandleWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    float notches = wheel.preciseY;
    // With flipped ("natural") scrolling SDL reports the opposite sign; this turns it back, so one
    // sign always means the same direction.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches != 0.0f) input.AddAxisDelta("Mouse ScrollWheel", notches);
}

void SdlInput::HandleFingerDown(const SDL_TouchFingerEvent& touch) {
    // The mouse as a touch (when SDL is asked to report it so) is already handled as the mouse.
    if (touch.touchId == SDL_MOUSE_TOUCHID || FindFinger(touch.fingerId) != nullptr) return;
    Finger finger;
    finger.id = touch.fingerId;
    // Pointer 0 is the mouse; fingers take the lowest number free.
    finger.pointer = 1;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [&](const Finger& f) { return f.pointer == finger.pointer; }))
        ++finger.pointer;
    finger.position = FromTouch(touch.x, touch.y);
    finger.onUi = OverUi(finger.position);
    finger.onControl = OverControl(finger.position);
    input.SetPointerPosition(finger.position);
    ui.PointerDown(finger.position, finger.pointer);
    fingers.push_back(finger);
    pinchSpan = PinchSpan();
}

void SdlInput::HandleFingerMotion(const SDL_TouchFingerEvent& touch) {
    Finger* finger = FindFinger(touch.fingerId);
    if (finger == nullptr) return;
    finger->position = FromTouch(touch.x, touch.y);
    input.SetPointerPosition(finger->position);
    ui.PointerMove(finger->position, finger->pointer);
    if (finger->onControl) return;
    const auto onView =
        std::count_if(fingers.begin(), fingers.end(), [](const Finger& f) { return !f.onUi; });
    // One finger on the bare view turns the look; on a look pad the pad does that itself.
    if (!finger->onUi && onView == 1) {
        // SDL gives touch motion as fractions of the window; the look counts both in its width.
        input.AddAxisDelta("Mouse X", touch.dx);
        input.AddAxisDelta("Mouse Y", -touch.dy * height / width);
        return;
    }
    const float span = PinchSpan();
    if (pinchSpan >= 0.0f && span >= 0.0f)
        input.AddAxisDelta("Mouse ScrollWheel", (span - pinchSpan) * kPinchNotchesPerScreenHeight);
    pinchSpan = span;
}

void SdlInput::HandleFingerUp(const SDL_TouchFingerEvent& touch) {
    auto it =
        std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
    if (it == fingers.end()) return;
    ui.PointerUp(FromTouch(touch.x, touch.y), it->pointer);
    fingers.erase(it);
    // With one view finger left this goes back to -1; with a different pair it starts from that
    // pair's own distance.
    pinchSpan = PinchSpan();
}

// Window units count down from the top, view pixels up from the bottom. With a height of 720 and 1
// pixel per unit, the unit (0, 0) becomes (0.5, 719.5).
ls::Vec2 SdlInput::FromWindowUnits(int x, int y) const {
    // The middle of the pixel under the pointer.
    return ls::Vec2((static_cast<float>(x) + 0.5f) * pixelsPerUnit,
                    height - (static_cast<float>(y) + 0.5f) * pixelsPerUnit);
}

// SDL gives touches as fractions from the top left, so y = 0 lands at the full height.
ls::Vec2 SdlInput::FromTouch(float x, float y) const { return ls::Vec2(x * width, (1.0f - y) * height); }

bool SdlInput::OverUi(ls::Vec2 position) { return ui.Raycast(position) != nullptr; }

bool SdlInput::OverControl(ls::Vec2 position) {
    const ls::Graphic* hit = ui.Raycast(position);
    return hit != nullptr && hit->gameObject().GetComponentInParent<ls::TouchPad>() == nullptr;
}

// The result points into `fingers`, so use it before a finger is added or removed. Null for a
// finger not being followed.
SdlInput::Finger* SdlInput::FindFinger(SDL_FingerID id) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; });
    return it == fingers.end() ? nullptr : &*it;
}

float SdlInput::PinchSpan() const {
    const Finger* pair[2] = {nullptr, nullptr};
    int found = 0;
    // Two fingers on the view pinch, a look pad counting as the view.
    for (const Finger& f : fingers)
        if (!f.onControl && found < 2) pair[found++] = &f;
    if (found < 2) return -1.0f;
    const ls::Vec2 d = pair[1]->position - pair[0]->position;
    return std::sqrt(d.x * d.x + d.y * d.y) / height;
}

}  // namespace longshot

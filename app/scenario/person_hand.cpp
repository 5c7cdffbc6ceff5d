/*
 * Plays gestures as SDL events spread over frames: a gesture pushes one event or a small batch,
 * then runs the step callback so that frames pass between its stages. Errors travel up as text,
 * and the first one ends the gesture where it stands. The mouse gestures share the pointer's last
 * whole-pixel position, from which relative motion is worked out.
 */
#include "app/scenario/person_hand.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_system.h"

namespace longshot {

namespace {

// The hand's touch screen and its two fingers, as SDL numbers them (never the mouse's own).
constexpr SDL_TouchID kTouchScreen = 1;
constexpr SDL_FingerID kFingers[2] = {1, 2};

float FrameSeconds() { return 1.0f / static_cast<float>(ls::Time::TargetFrameRate()); }

// How many frames a motion of `seconds` takes: at least one.
int FramesFor(float seconds) {
    // The small subtraction keeps float rounding from adding a frame: at 60 frames a second 0.1 s
    // stays 6 frames even if the division gives 6.00001. A motion of no length comes to 0 and is
    // raised to 1.
    return std::max(1, static_cast<int>(std::ceil(seconds / FrameSeconds() - 1e-4f)));
}

SDL_Event MouseButton(int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A press counts as a single click, however soon it follows the last one.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, ls::Vec2 at, ls::Vec2 moved) {
    const ls::UiSystem& ui = ls::Ui();
    const float width = static_cast<float>(ui.screenWidth());
    const float height = static_cast<float>(ui.screenHeight());
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kTouchScreen;
    e.tfinger.fingerId = finger;
    // SDL gives fingers in fractions of the window.
    e.tfinger.x = at.x / width;
    e.tfinger.y = at.y / height;
    // The movement since the finger's last event is scaled as the position is: 80 pixels across a
    // view 800 wide is 0.1.
    e.tfinger.dx = moved.x / width;
    e.tfinger.dy = moved.y / height;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return e;
}

}  // namespace

ls::Vec2 PersonHand::ViewCentre() {
    const ls::UiSystem& ui = ls::Ui();
    return ls::Vec2(static_cast<float>(ui.screenWidth()) * 0.5f,
                    static_cast<float>(ui.screenHeight()) * 0.5f);
}

PersonHand::~PersonHand() {
    if (openedQueue) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::string PersonHand::Push(const SDL_Event& event) {
    // Headless runs open SDL's queue only when a hand uses it: SDL's events bring the desktop's message
    // bus along.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            return std::string("SDL's event queue cannot be opened: ") + SDL_GetError();
        // Set only once the opening succeeded, so that the destructor undoes the hand's own
        // opening and no one else's.
        openedQueue = true;
    }
    // SDL takes a pointer it may write through (it stamps the time), so the caller's const event
    // is copied.
    SDL_Event copy = event;
    if (SDL_PushEvent(&copy) < 0) return std::string("SDL's event queue refused an event: ") + SDL_GetError();
    return {};
}

// Rounds before comparing, so a slow move sends nothing until it reaches another pixel: x at 10.0,
// 10.4 and 10.8 gives one motion, from 10 to 11. Relative steps are taken between rounded
// positions and so add up to the whole distance.
std::string PersonHand::MoveMouse(ls::Vec2 to) {
    const int x = static_cast<int>(std::lround(to.x));
    const int y = static_cast<int>(std::lround(to.y));
    if (x == mouseX && y == mouseY) return {};
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - mouseX;
    e.motion.yrel = y - mouseY;
    mouseX = x;
    mouseY = y;
    return Push(e);
}

// The pointer is put at `from` without a motion event, since the press carries the point itself.
// `speed` divides the distance and must be above 0.
std::string PersonHand::Drag(ls::Vec2 from, ls::Vec2 to, float speed) {
    mouseX = static_cast<int>(std::lround(from.x));
    mouseY = static_cast<int>(std::lround(from.y));
    if (std::string o = Push(MouseButton(SDL_BUTTON_LEFT, true, mouseX, mouseY)); !o.empty()) return o;
    if (std::string o = Frame(); !o.empty()) return o;
    // 400 pixels at 800 a second take 0.5 s, which is 30 frames at 60 a second.
    const int frames = FramesFor(ls::Magnitude(to - from) / speed);
    for (int i = 1; i <= frames; ++i) {
        // Each point is taken from the start and not from the one before, so rounding does not
        // build up, and the last frame has t = 1.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        if (std::string o = MoveMouse(from + (to - from) * t); !o.empty()) return o;
        if (std::string o = Frame(); !o.empty()) return o;
    }
    if (std::string o = Push(MouseButton(SDL_BUTTON_LEFT, false, mouseX, mouseY)); !o.empty()) return o;
    return Frame();
}

std::string PersonHand::Click(int button, ls::Vec2 at, float seconds) {
    if (std::string o = MoveMouse(at); !o.empty()) return o;
    if (std::string o = Push(MouseButton(button, true, mouseX, mouseY)); !o.empty()) return o;
    // At least one frame runs between press and release, even for 0 seconds, so code that polls
    // the button can see it held.
    for (int i = 0, frames = FramesFor(seconds); i < frames; ++i)
        if (std::string o = Frame(); !o.empty()) return o;
    if (std::string o = Push(MouseButton(button, false, mouseX, mouseY)); !o.empty()) return o;
    return Frame();
}

// With 0 notches the pointer moves and the wheel stays still.
std::string PersonHand::Wheel(int notches, ls::Vec2 at) {
    if (std::string o = MoveMouse(at); !o.empty()) return o;
    const int step = notches > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(notches); ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = step;
        e.wheel.preciseY = static_cast<float>(step);
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        if (std::string o = Push(e); !o.empty()) return o;
        if (std::string o = Rest(kNotchSeconds); !o.empty()) return o;
    }
    return {};
}

std::string PersonHand::Pinch(ls::Vec2 centre, float fromGap, float toGap, float speed) {
    // Each finger stands half the gap from the centre, finger 0 on the left: a gap of 100 about x
    // = 400 puts them at 350 and 450.
    const auto at = [&](int finger, float gap) {
        return centre + ls::Vec2((finger == 0 ? -0.5f : 0.5f) * gap, 0.0f);
    };
    for (int f = 0; f < 2; ++f)
        if (std::string o = Push(Finger(SDL_FINGERDOWN, kFingers[f], at(f, fromGap), {})); !o.empty())
            return o;
    if (std::string o = Frame(); !o.empty()) return o;
    // The speed is that of the gap, so each finger moves at half of it.
    const int frames = FramesFor(std::fabs(toGap - fromGap) / speed);
    float gap = fromGap;
    for (int i = 1; i <= frames; ++i) {
        const float next = fromGap + (toGap - fromGap) * static_cast<float>(i) / static_cast<float>(frames);
        for (int f = 0; f < 2; ++f) {
            const ls::Vec2 moved = at(f, next) - at(f, gap);
            if (std::string o = Push(Finger(SDL_FINGERMOTION, kFingers[f], at(f, next), moved)); !o.empty())
                return o;
        }
        gap = next;
        if (std::string o = Frame(); !o.empty()) return o;
    }
    for (int f = 0; f < 2; ++f)
        if (std::string o = Push(Finger(SDL_FINGERUP, kFingers[f], at(f, gap), {})); !o.empty()) return o;
    return Frame();
}

std::string PersonHand::Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // SDL finds the physical key from the current keyboard layout.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    if (std::string o = Push(e); !o.empty()) return o;
    return Frame();
}

// Goes by the real clock and not a count of frames, so it relies on Frame moving that clock on.
// The 1e-5 s of slack saves an extra frame when summed frame times fall a hair short of the end.
std::string PersonHand::Rest(float seconds) {
    const double until = ls::Time::RealTime() + seconds;
    while (ls::Time::RealTime() + 1e-5 < until)
        if (std::string o = Frame(); !o.empty()) return o;
    return {};
}

}  // namespace longshot

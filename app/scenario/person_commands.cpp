/*
 * Carries out scenario commands given as words: the words are parsed into points, times, speeds
 * and keys, and the hand then performs the gesture. Helpers and commands share one convention, an
 * empty string for success and a message for failure, and a message from a step ends the gesture
 * and is passed up. Words are read by position, so the caller must supply the ones a command
 * requires; optional ones are recognised by the word count.
 */
#include "app/scenario/person_commands.h"

#include <SDL2/SDL_mouse.h>

#include <cmath>

#include "app/scenario/live_targets.h"
#include "app/scenario/object_path.h"
#include "app/scenario/person_aim.h"
#include "app/scenario/scenario_script.h"
#include "app/sdl_input.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace longshot {

namespace {

// Defaults for commands that name no speed or time: the speeds are pixels a second, the aim time
// is seconds.
constexpr float kDragSpeed = 800.0f;
constexpr float kPinchSpeed = 600.0f;
constexpr float kAimSeconds = 20.0f;
// Longest a hand holds a key or a button, seconds: past that, a typo.
constexpr float kLongestHold = 3600.0f;

// `x,y` from the top left of the view, or the middle of the UI object a path names.
std::string ParsePoint(const std::string& text, ls::Vec2& out) {
    // Text with a comma whose halves are not both numbers is not refused here; it goes on to be
    // looked up as an object path.
    const auto comma = text.find(',');
    if (comma != std::string::npos && ParseScenarioNumber(text.substr(0, comma), out.x) &&
        ParseScenarioNumber(text.substr(comma + 1), out.y))
        return {};
    std::string error;
    ls::GameObject* object = FindByPath(text, error);
    if (!object) return "\"" + text + "\" is no point x,y and " + error;
    if (!object->activeInHierarchy()) return "\"" + text + "\" is inactive: a person cannot see it";
    const auto* rect = object->GetComponent<ls::RectTransform>();
    if (!rect) return "\"" + text + "\" is not on the screen (no RectTransform)";
    // The UI counts from the bottom left, the hand from the top left.
    const ls::Rect r = rect->screenRect();
    // On a screen 720 high, a rect with y 100 and height 40 has its middle 120 from the bottom,
    // which gives 600 from the top.
    out =
        ls::Vec2(r.x + r.width * 0.5f, static_cast<float>(ls::Ui().screenHeight()) - (r.y + r.height * 0.5f));
    return {};
}

std::string ParseSeconds(const std::string& text, float& out) {
    if (!ParseScenarioNumber(text, out) || out < 0.0f || out > kLongestHold)
        return "a time is a number of seconds from 0 to 3600";
    return {};
}

std::string ParseSpeed(const std::string& text, float& out) {
    // Zero is refused because a stroke at no speed would never arrive.
    if (!ParseScenarioNumber(text, out) || out <= 0.0f) return "a speed is pixels a second above 0";
    return {};
}

std::string ParseKey(const std::string& text, SDL_Keycode& out) {
    const auto code = ls::ParseKeyCode(text);
    // A name that is no key code and a key code without an SDL key both end as SDLK_UNKNOWN, so
    // one test covers both.
    out = code ? SdlKeyFor(*code) : SDLK_UNKNOWN;
    if (out == SDLK_UNKNOWN) return "\"" + text + "\" is no key the window knows";
    return {};
}

}  // namespace

std::string PersonCommands::Drag(const Words& a) {
    ls::Vec2 from, to;
    float speed = kDragSpeed;
    if (std::string e = ParsePoint(a[0], from); !e.empty()) return e;
    if (std::string e = ParsePoint(a[1], to); !e.empty()) return e;
    if (a.size() == 3)
        if (std::string e = ParseSpeed(a[2], speed); !e.empty()) return e;
    return hand.Drag(from, to, speed);
}

std::string PersonCommands::Click(int button, const Words& a) {
    ls::Vec2 at = PersonHand::ViewCentre();
    float seconds = PersonHand::kClickSeconds;
    if (!a.empty())
        if (std::string e = ParsePoint(a[0], at); !e.empty()) return e;
    if (a.size() == 2)
        if (std::string e = ParseSeconds(a[1], seconds); !e.empty()) return e;
    return hand.Click(button, at, seconds);
}

std::string PersonCommands::Wheel(const Words& a) {
    float notches = 0.0f;
    ls::Vec2 at = PersonHand::ViewCentre();
    // The rounding test refuses fractions such as 1.5 while letting -3 through, so the cast below
    // loses nothing.
    if (!ParseScenarioNumber(a[0], notches) || notches != std::round(notches) || std::fabs(notches) > 100.0f)
        return "a wheel turns by whole notches, -100 to 100";
    if (a.size() == 2)
        if (std::string e = ParsePoint(a[1], at); !e.empty()) return e;
    return hand.Wheel(static_cast<int>(notches), at);
}

std::string PersonCommands::Pinch(const Words& a) {
    float from = 0.0f, to = 0.0f, speed = kPinchSpeed;
    // Either gap may be the larger, so the same command closes the fingers or spreads them.
    if (!ParseScenarioNumber(a[0], from) || !ParseScenarioNumber(a[1], to) || from < 0.0f || to < 0.0f)
        return "a pinch goes from one gap between the fingers to another, pixels";
    if (a.size() == 3)
        if (std::string e = ParseSpeed(a[2], speed); !e.empty()) return e;
    return hand.Pinch(PersonHand::ViewCentre(), from, to, speed);
}

std::string PersonCommands::Key(const Words& a, bool down) {
    SDL_Keycode key = SDLK_UNKNOWN;
    if (std::string e = ParseKey(a[0], key); !e.empty()) return e;
    // Press and release are separate commands: a key pressed here stays down until something
    // releases it.
    return hand.Key(key, down);
}

std::string PersonCommands::HoldKey(const Words& a) {
    SDL_Keycode key = SDLK_UNKNOWN;
    float seconds = 0.0f;
    if (std::string e = ParseKey(a[0], key); !e.empty()) return e;
    // The time is parsed before the key goes down, so a mistyped time cannot leave the key held.
    if (std::string e = ParseSeconds(a[1], seconds); !e.empty()) return e;
    if (std::string o = hand.Key(key, true); !o.empty()) return o;
    if (std::string o = hand.Rest(seconds); !o.empty()) return o;
    return hand.Key(key, false);
}

std::string PersonCommands::Aim(const Words& a) {
    float seconds = kAimSeconds;
    if (a.size() == 2)
        if (std::string e = ParseSeconds(a[1], seconds); !e.empty()) return e;
    std::string error;
    // The path is resolved once, and the aim then follows that one object even if the path would
    // later name another.
    ls::GameObject* target = FindByPath(a[0], error);
    if (!target) return error;
    return AimAsPerson(*target, seconds, hand);
}

std::string PersonCommands::AimNearest(const Words& a) {
    float seconds = kAimSeconds;
    std::string part;
    for (std::size_t i = 2; i < a.size(); ++i) {
        // A number in last place is the time, anything else in third place is the part: "Head 5"
        // gives part "Head" and 5 seconds, "5" alone is a time, and "5 10" gives a part named "5"
        // and 10 seconds.
        if (i + 1 == a.size() && ParseScenarioNumber(a[i], seconds)) {
            // Parsed again for the range check, which the plain number test does not make.
            if (std::string e = ParseSeconds(a[i], seconds); !e.empty()) return e;
        } else if (i == 2) {
            part = a[i];
        } else {
            return "aim-nearest takes TAG PLACE [PART] [SECONDS]";
        }
    }
    // The person watches until one shows, within the time the aim has, and picks another when the one
    // aimed at is gone (taken, or shot by someone else) before the crosshair is on him.
    const double until = ls::Time::RealTime() + seconds;
    const float frame = 1.0f / static_cast<float>(ls::Time::TargetFrameRate());
    for (;;) {
        // This message stands only when there is no camera; otherwise the search or the aim
        // replaces it.
        std::string error = "there is no view to aim through";
        if (const ls::Camera* camera = ls::Camera::main()) {
            const SightedTarget target =
                FindNearestInSight(a[0], a[1], part, camera->transform().position(), error);
            if (target.part) {
                // The aim lets time pass, and the object may be destroyed meanwhile. The handle
                // makes it possible to ask afterwards whether it still exists, which the bare
                // pointer could not tell.
                const ls::Handle<ls::GameObject> aimed(target.part);
                // Waiting and aiming share one deadline: with 20 seconds in all and 6 spent
                // watching, this aim gets 14.
                error = AimAsPerson(*target.part, static_cast<float>(until - ls::Time::RealTime()), hand);
                // Success ends the command, and so does a failure while the object is still there.
                // Only a target that has vanished or gone inactive sends the loop on to pick
                // another.
                if (error.empty() || (aimed && aimed->activeInHierarchy())) return error;
            }
        }
        // Gives up when another frame would pass the deadline, returning the reason from the
        // latest look.
        if (ls::Time::RealTime() + frame > until) return error;
        // A frame's rest between looks lets the scene change before it is searched again.
        if (std::string o = hand.Rest(frame); !o.empty()) return o;
    }
}

}  // namespace longshot

#include "app/scenario/person_aim.h"

#include <SDL2/SDL_keycode.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/scenario/person_hand.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace longshot {

namespace {

// The fastest a person's drag goes, pixels a second, and the shortest a stroke takes, seconds.
constexpr float kFastestDrag = 1500.0f;
constexpr float kShortestStroke = 0.1f;
// After each drag the person waits this long, seconds, to see where it took the view.
constexpr float kReaction = 0.25f;
// The longest stroke before the hand grips again, pixels: it stays in the open middle of the view.
constexpr float kLongestStrokeX = 500.0f;
constexpr float kLongestStrokeY = 300.0f;
// A person leads a moving object by the time from the press of FIRE to the shot going off, seconds:
// what the crosshair covers then is what the shot strikes (the rifle sends its bullet to that point).
constexpr float kShotDelay = 0.07f;
// How near the (led) middle of the object the crosshair must be: a fraction of its size on the screen,
// and at least this many pixels.
constexpr float kLeadTolerance = 0.25f;
constexpr float kLeastTolerance = 1.5f;
// Slower than this, metres a second, an object stands still (a breathing idle, a sway).
constexpr float kStill = 0.2f;
// Within this many pixels of the crosshair the person holds the breath.
constexpr float kBreathFrom = 200.0f;
// What a person first expects of a drag: the view follows the hand, so the object on the screen moves
// as far the other way. Each drag then teaches the real figure.
constexpr float kFirstGuess = -1.0f;
// The figures a drag can teach, pixels of view per pixel of drag: past them the look was disturbed.
constexpr float kLeastGain = 0.02f;
constexpr float kMostGain = 80.0f;
// A drag shorter than this on an axis, pixels, teaches nothing about it.
constexpr float kTeachingStroke = 6.0f;

// Where the eye sees `point` on the screen, pixels from the top left; a point behind the eye shows far
// off to the other side. False without a view.
bool SeenAt(ls::Vec3 point, ls::Vec2& at) {
    const ls::Camera* camera = ls::Camera::main();
    if (!camera) return false;
    const ls::Vec3 screen = camera->WorldToScreenPoint(point);
    const float height = static_cast<float>(ls::Ui().screenHeight());
    at = ls::Vec2(screen.x, height - screen.y);
    if (screen.z <= 0.0f) {
        const ls::Vec2 away = PersonHand::ViewCentre() - at;
        const float length = ls::Magnitude(away);
        at = PersonHand::ViewCentre() + (length > 0.0f ? away / length : ls::Vec2(1.0f, 0.0f)) * 2000.0f;
    }
    return true;
}

// The crosshair covers one of the colliders once they have moved by `moved` (the view's ray is moved
// back by as much instead), and nothing stands before them now: a person does not fire through a crate.
bool CrosshairOn(const std::vector<ls::Collider*>& colliders, ls::Vec3 moved) {
    const ls::Camera* camera = ls::Camera::main();
    if (!camera) return false;
    const ls::Ray ray = camera->CenterRay();
    const auto isTarget = [&colliders](const ls::RaycastHit& hit) {
        return std::find(colliders.begin(), colliders.end(), hit.collider) != colliders.end();
    };
    ls::RaycastHit hit;
    if (!ls::Physics::Raycast(ray.origin - moved, ray.direction, hit) || !isTarget(hit)) return false;
    // What stood nearer than the object on the ray as it is now, short of the object's own depth.
    constexpr float kDepth = 0.5f;
    ls::RaycastHit before;
    return hit.distance <= kDepth ||
           !ls::Physics::Raycast(ray.origin, ray.direction, before, hit.distance - kDepth) ||
           isTarget(before);
}

// How many pixels the middle one of a box's three sides spans on the screen, seen at `point` (a wheel
// shows its round face, a head any side), through the view camera's own projection.
float PixelsAcross(const ls::Aabb& box, ls::Vec3 point) {
    const ls::Camera* camera = ls::Camera::main();
    if (!camera) return 0.0f;
    const ls::Vec3 size = box.extents() * 2.0f;
    const float middle = std::max(std::min(size.x, size.y), std::min(std::max(size.x, size.y), size.z));
    const ls::Vec3 half = camera->transform().up() * (middle * 0.5f);
    const ls::Vec3 top = camera->WorldToScreenPoint(point + half);
    const ls::Vec3 bottom = camera->WorldToScreenPoint(point - half);
    if (top.z <= 0.0f || bottom.z <= 0.0f) return 0.0f;
    return ls::Magnitude(ls::Vec2(top.x - bottom.x, top.y - bottom.y));
}

float StrokeSeconds(ls::Vec2 stroke) {
    return std::max(kShortestStroke, ls::Magnitude(stroke) / kFastestDrag);
}

}  // namespace

std::string AimAsPerson(ls::GameObject& target, float seconds, PersonHand& hand) {
    // The object's solid colliders and those below it; the first is the object's own where it has one.
    auto colliders = target.GetComponentsInChildren<ls::Collider>();
    std::erase_if(colliders, [](const ls::Collider* c) { return c->isTrigger(); });
    if (colliders.empty()) return "\"" + target.name() + "\" has no solid collider to aim at";
    // The eye picks the middle of the object and follows it as it moves.
    const auto point = [&colliders] { return colliders.front()->bounds().center(); };
    ls::Vec2 seen = PersonHand::ViewCentre();
    SeenAt(point(), seen);

    const double until = ls::Time::RealTime() + seconds;
    const float frame = 1.0f / static_cast<float>(ls::Time::TargetFrameRate());
    ls::Vec2 gain(kFirstGuess, kFirstGuess);
    ls::Vec2 drift(0.0f, 0.0f);         // how the object moves on the screen by itself, pixels a second
    ls::Vec3 velocity = ls::kVec3Zero;  // how it moves in the scene, metres a (real) second
    bool breathHeld = false;
    ls::Vec2 off(0.0f, 0.0f);
    const ls::Handle<ls::GameObject> watched(&target);
    while (ls::Time::RealTime() < until) {
        if (!watched || !watched->activeInHierarchy())
            return "\"" + target.name() + "\" is gone from the view";
        // While the shot cameras slow the game (or hold the view) the person waits for play to come back.
        if (ls::Time::TimeScale() < 1.0f || !ls::Camera::main()) {
            if (std::string o = hand.Rest(frame); !o.empty()) return o;
            SeenAt(point(), seen);
            velocity = ls::kVec3Zero;
            drift = ls::Vec2(0.0f, 0.0f);
            continue;
        }
        // A moving object is led: the crosshair goes where it will be when the shot goes off.
        const ls::Vec3 now = point();
        const ls::Vec3 ahead = ls::Magnitude(velocity) > kStill ? velocity * kShotDelay : ls::kVec3Zero;
        ls::Vec2 aimed = seen;
        SeenAt(now + ahead, aimed);
        off = aimed - PersonHand::ViewCentre();
        const float across = PixelsAcross(colliders.front()->bounds(), now);
        if (CrosshairOn(colliders, ahead) &&
            ls::Magnitude(off) <= std::max(kLeastTolerance, across * kLeadTolerance))
            return {};
        if (!breathHeld && ls::Magnitude(off) < kBreathFrom) {
            if (std::string o = hand.Key(SDLK_LSHIFT, true); !o.empty()) return o;
            breathHeld = true;
        }
        // The stroke that brings the crosshair onto that point when the person looks again, where it
        // will have moved by then; twice, since the stroke's own length sets how long it takes.
        ls::Vec2 stroke(0.0f, 0.0f);
        for (int pass = 0; pass < 2; ++pass) {
            const float untilLook = StrokeSeconds(stroke) + 2.0f * frame + kReaction;
            const ls::Vec2 wanted = -(off + drift * untilLook);
            stroke = ls::Vec2(ls::Clamp(wanted.x / gain.x, -kLongestStrokeX, kLongestStrokeX),
                              ls::Clamp(wanted.y / gain.y, -kLongestStrokeY, kLongestStrokeY));
        }
        stroke = ls::Vec2(std::round(stroke.x), std::round(stroke.y));
        // Nearer than a pixel of the hand: the smallest stroke there is, towards the object.
        if (stroke.x == 0.0f && stroke.y == 0.0f) {
            if (std::fabs(off.x) >= std::fabs(off.y))
                stroke.x = off.x * gain.x < 0.0f ? 1.0f : -1.0f;
            else
                stroke.y = off.y * gain.y < 0.0f ? 1.0f : -1.0f;
        }
        const ls::Vec2 from = PersonHand::ViewCentre() - stroke * 0.5f;
        const double strokeStart = ls::Time::RealTime();
        const ls::Vec3 before = point();
        const ls::Vec2 seenBefore = seen;
        if (std::string o = hand.Drag(from, from + stroke, ls::Magnitude(stroke) / StrokeSeconds(stroke));
            !o.empty())
            return o;
        if (std::string o = hand.Rest(kReaction); !o.empty()) return o;
        // The object's own motion shows against the scene: where it was and where it is, seen from the
        // view as it is now.
        const float elapsed = static_cast<float>(ls::Time::RealTime() - strokeStart);
        const ls::Vec3 after = point();
        ls::Vec2 was;
        SeenAt(after, seen);
        SeenAt(before, was);
        drift = (seen - was) / elapsed;
        velocity = (after - before) / elapsed;
        // What the stroke did, less what the object did by itself meanwhile.
        const ls::Vec2 moved = was - seenBefore;
        for (int axis = 0; axis < 2; ++axis) {
            if (std::fabs(stroke[axis]) < kTeachingStroke) continue;
            // A lesson far from the last one is half believed: the view may have met its limit.
            const float taught = moved[axis] / stroke[axis];
            if (std::fabs(taught) >= kLeastGain && std::fabs(taught) <= kMostGain)
                gain[axis] = taught * gain[axis] > 0.0f && std::fabs(taught / gain[axis] - 1.0f) < 0.5f
                                 ? taught
                                 : (taught + gain[axis]) * 0.5f;
        }
    }
    if (!ls::Camera::main()) return "there is no view to aim through";
    if (!watched || !watched->activeInHierarchy()) return "\"" + target.name() + "\" is gone from the view";
    return fmt::format(
        "the crosshair did not come onto \"{}\" within {} s: it was {:.0f} px {} and {:.0f} px {} of "
        "where it had to be",
        target.name(), seconds, std::fabs(off.x), off.x > 0.0f ? "left" : "right", std::fabs(off.y),
        off.y > 0.0f ? "above" : "below");
}

}  // namespace longshot

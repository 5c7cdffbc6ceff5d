#include "app/scenario/scenario_runner.h"

#include <SDL2/SDL_mouse.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/prefs_tool.h"
#include "app/replay/recorder.h"
#include "app/replay/replay_items.h"
#include "app/scenario/live_targets.h"
#include "app/scenario/object_path.h"
#include "app/scenario/person_commands.h"
#include "app/scenario/pref_sum.h"
#include "app/scenario/scenario_commands.h"
#include "app/scenario/scenario_script.h"
#include "app/scenario/scenario_view.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/charconv.h"
#include "engine/core/event_list.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/store/profile.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_input_controller.h"
#include "game/session/level_session.h"

namespace longshot {

namespace {

// Buttons a scenario holds are a source of their own, apart from the window and the touch controls.
constexpr int kScenarioSource = -3;

// One command's outcome: empty when it went as expected, else what went wrong.
using Outcome = std::string;

// Longest wait of one command: a scenario that would run for hours is a typo.
constexpr float kMaxWaitSeconds = 3600;
constexpr int32_t kMaxWaitFrames = 216000;  // an hour at 60 frames a second
// Most rounds of one repeat.
constexpr int32_t kMaxRounds = 1000;

bool ParseFloat(const std::string& text, float& out) { return ParseScenarioNumber(text, out); }

bool ParseInt(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

class Runner {
  public:
    using Words = std::vector<std::string>;

    Runner(std::ostream& out, ScenarioView& view, Recorder* recorder)
        : out_(out), view_(view), recorder_(recorder), person_([this] { return Step(); }) {}

    Outcome Execute(const ScenarioCommand& c) {
        const Command* command = Find(c.verb);
        if (!command || !command->play) return "unknown command";
        return command->play(*this, c);
    }

    // An expectation with its words, or several joined by "or" (the reader checked them): "" when one of
    // them holds, else what each saw.
    Outcome Expect(int line, Words::const_iterator first, Words::const_iterator last) {
        Outcome unmet;
        while (first != last) {
            const auto next = std::find(first, last, kExpectationOr);
            const Outcome o = Execute({line, *first, {first + 1, next}});
            if (o.empty()) return {};
            unmet += (unmet.empty() ? "" : "; ") + o;
            first = next == last ? last : next + 1;
        }
        return unmet;
    }

    // One command of the language: its verb, its words (how many, and which is a time it waits) and what
    // playing it does; none for repeat and end, which the script's loop plays (PlayScenario).
    using Play = Outcome (*)(Runner&, const ScenarioCommand&);
    struct Command {
        std::string_view verb;
        ScenarioCommandShape shape;
        Play play;
    };
    static const Command* Find(std::string_view verb);

  private:
    static ls::Application& app() { return ls::Application::Current(); }
    static ls::Services& services() { return app().GetSubsystem<ls::Services>(); }

    Outcome SetPref(const Words& a) {
        std::string error;
        if (!SetPrefFromText(ls::Profile(), a[0], a[1], error)) return error;
        return Record({"set-pref", a[0], a[1]});
    }

    Outcome WaitFrames(const std::string& text) {
        int32_t frames = 0;
        if (!ParseInt(text, frames) || frames < 0 || frames > kMaxWaitFrames)
            return fmt::format("a frame count is a whole number from 0 to {}", kMaxWaitFrames);
        for (int32_t i = 0; i < frames; ++i)
            if (Outcome o = Step(); !o.empty()) return o;
        return {};
    }

    Outcome Click(const std::string& path) {
        return WithObject(path, [&](ls::GameObject& o) -> Outcome {
            if (!o.activeInHierarchy()) return "\"" + path + "\" is inactive: a player cannot click it";
            ls::Ui().Click(o);
            return Step();
        });
    }

    // A key by its name or number ("LeftShift", "304"), else a button of the input layer.
    Outcome PressOrRelease(const std::string& name, bool down) {
        if (auto key = ls::ParseKeyCode(name))
            ls::Input().SetKey(*key, down);
        else
            ls::Input().SetButton(name, down, kScenarioSource);
        return Step();
    }

    Outcome Hold(const Words& a) {
        float seconds = 0;
        if (!ParseFloat(a[1], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
            return fmt::format("a time is a number of seconds from 0 to {}", kMaxWaitSeconds);
        if (auto key = ls::ParseKeyCode(a[0])) {
            ls::Input().SetKey(*key, true);
            Outcome o = Wait(a[1]);
            ls::Input().SetKey(*key, false);
            return o;
        }
        ls::Input().HoldButtonFor(a[0], seconds);
        return Wait(a[1]);
    }

    Outcome TapKey(const std::string& name) {
        auto key = ls::ParseKeyCode(name);
        if (!key) return "\"" + name + "\" is no key name or code";
        ls::Input().TapKey(*key);
        return Step();
    }

    Outcome Axis(const Words& a) {
        float value = 0, seconds = 0;
        if (!ParseFloat(a[1], value) || !ParseFloat(a[2], seconds) || seconds < 0 ||
            seconds > kMaxWaitSeconds)
            return "axis takes a name, a value and a number of seconds";
        ls::Input().HoldAxisFor(a[0], value, seconds);
        return Wait(a[2]);
    }

    Outcome AimAtPath(const Words& a) {
        return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            float rate = kAimRate;
            if (a.size() == 2 && (!ParseFloat(a[1], rate) || rate <= 0))
                return "a turn rate is degrees a second above 0";
            return AimAt(o, rate);
        });
    }

    // expect-in-sight TAG COUNT and expect-live TAG COUNT: COUNT live objects tagged TAG in the player's
    // sight, or in the scene; "N+" is N or more.
    Outcome ExpectCount(const Words& a, bool inSight) {
        const std::string& text = a[1];
        const bool orMore = text.ends_with('+');
        int32_t expected = 0;
        if (!ParseInt(orMore ? text.substr(0, text.size() - 1) : text, expected) || expected < 0)
            return "a count is a whole number from 0, or N+ for N or more";
        int seen = 0;
        if (inSight) {
            const ls::Camera* camera = PlayerCamera();
            if (!camera) return "there is no camera to look through";
            seen = CountInSight(a[0], camera->transform().position());
        } else {
            seen = CountLive(a[0]);
        }
        if (orMore ? seen >= expected : seen == expected) return {};
        return fmt::format("expected {}{} live \"{}\"{}, saw {}", expected, orMore ? " or more" : "", a[0],
                           inSight ? " in sight" : "", seen);
    }

    // A short press, held for one frame: the rifle reads whether the button is held.
    Outcome Fire() {
        ls::Input().SetButton("Fire1", true, kScenarioSource);
        if (Outcome o = Step(); !o.empty()) return o;
        ls::Input().SetButton("Fire1", false, kScenarioSource);
        return Step();
    }

    Outcome Slider(const Words& a) {
        return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            float value = 0;
            if (!ParseFloat(a[1], value)) return "a slider value is a number";
            if (!SetSlider(o, value)) return "\"" + a[0] + "\" has no slider";
            Record({"slider", PathOf(o), a[1]});
            return Step();
        });
    }

    Outcome Type(const Words& a) {
        return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            if (!TypeInto(o, a[1])) return "\"" + a[0] + "\" has no text input";
            Record({"type", PathOf(o), a[1]});
            return Step();
        });
    }

    Outcome AdBehaviour(const std::string& name) {
        auto behaviour = ls::ParseAdBehaviour(name);
        auto* ads = services().localAds();
        if (!behaviour) return "\"" + name + "\" is none of complete, close-early, not-ready, fail-show";
        if (!ads) return "the ad network is not the local one";
        ads->SetBehaviour(*behaviour);
        return Record({"ad-behaviour", name});
    }

    Outcome ExpectText(const Words& a) {
        return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            std::string seen;
            if (auto* text = o.GetComponent<ls::Text>())
                seen = text->text;
            else if (auto* input = o.GetComponent<ls::InputField>())
                seen = input->text();
            else
                return "\"" + a[0] + "\" shows no text";
            return seen == a[1] ? Outcome{} : fmt::format("expected \"{}\", saw \"{}\"", a[1], seen);
        });
    }

    Outcome ExpectActive(const Words& a) {
        return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            if (a[1] != "true" && a[1] != "false") return "expect-active takes true or false";
            const bool expected = a[1] == "true";
            return o.activeInHierarchy() == expected ? Outcome{}
                                                     : fmt::format("expected {}, saw {}", a[1], !expected);
        });
    }

    Outcome ExpectPref(const Words& a) {
        const std::string seen = PrefText(ls::Profile(), a[0]);
        if (IsPrefSum(a[1])) {
            const auto expected = EvaluatePrefSum(a[1]);
            float seenNumber = 0;
            if (!expected)
                return fmt::format("\"{}\" is no sum of numbers and profile keys holding numbers", a[1]);
            return ParseFloat(seen, seenNumber) && seenNumber == static_cast<float>(*expected)
                       ? Outcome{}
                       : fmt::format("expected {} = {} ({}), saw \"{}\"", a[0], a[1], *expected, seen);
        }
        float expectedNumber = 0, seenNumber = 0;
        const bool same = seen == a[1] || (ParseFloat(a[1], expectedNumber) && ParseFloat(seen, seenNumber) &&
                                           expectedNumber == seenNumber);
        return same ? Outcome{} : fmt::format("expected {} = \"{}\", saw \"{}\"", a[0], a[1], seen);
    }

    Outcome ExpectTimescale(const std::string& text) {
        float expected = 0;
        if (!ParseFloat(text, expected)) return "a time scale is a number";
        const float seen = ls::Time::TimeScale();
        return std::fabs(seen - expected) <= 1e-9f + 1e-4f * std::fabs(expected)
                   ? Outcome{}
                   : fmt::format("expected time scale {}, saw {}", expected, seen);
    }

    static Outcome ExpectQuit() {
        return app().GetSubsystem<ls::Platform>().quitRequested() ? Outcome{}
                                                                  : "expected the game to quit; it goes on";
    }

    Outcome Step() {
        if (!view_.BeginFrame()) return "the window was closed";
        if (recorder_) recorder_->BeforeFrame();
        app().RunFrame();
        if (recorder_) recorder_->AfterFrame();
        return {};
    }

    // What the scenario set directly, for a recording of it.
    Outcome Record(const ReplayItem& words) {
        if (recorder_) recorder_->Note(words);
        return {};
    }

    Outcome LoadScene(const std::string& name) {
        auto& scenes = app().GetSubsystem<ls::SceneManager>();
        const bool loaded = name.empty() ? scenes.LoadScene(0) : scenes.LoadScene(name);
        if (!loaded)
            return "the scene " +
                   (name.empty() ? std::string("at the top of the list") : "\"" + name + "\"") +
                   " did not load";
        return Step();
    }

    // Real time: frames run at the target rate whatever the time scale.
    Outcome Wait(const std::string& text) {
        float seconds = 0;
        if (!ParseFloat(text, seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
            return fmt::format("a time is a number of seconds from 0 to {}", kMaxWaitSeconds);
        const double until = ls::Time::RealTime() + seconds;
        while (ls::Time::RealTime() + 1e-5 < until)
            if (Outcome o = Step(); !o.empty()) return o;
        return {};
    }

    // Plays frames until the expectation holds, for at most that many seconds (a result screen that comes
    // after a slow-motion shot, whose length in real time the easing decides).
    Outcome WaitUntil(const ScenarioCommand& c) {
        float seconds = 0;
        if (!ParseFloat(c.args[0], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
            return fmt::format("a time is a number of seconds from 0 to {}", kMaxWaitSeconds);
        const double until = ls::Time::RealTime() + seconds;
        for (;;) {
            Outcome o = Expect(c.line, c.args.begin() + 1, c.args.end());
            if (o.empty()) return {};
            if (ls::Time::RealTime() + 1e-5 >= until) return fmt::format("not within {} s: {}", c.args[0], o);
            if (Outcome step = Step(); !step.empty()) return step;
        }
    }

    template <class F>
    Outcome WithObject(const std::string& path, F&& f) {
        std::string error;
        ls::GameObject* object = FindByPath(path, error);
        if (!object) return error;
        return f(*object);
    }

    // Turns the player's rig through the look axes, as a swipe would, at most `rate` degrees a second,
    // until the view comes to rest with the ray through the middle of the screen on the object's collider
    // (or one below it, aiming at the first), following it while it moves; then lets go. A moving object
    // is led as a player leads it: the aim is on where it will be when a shot fired on the next frame
    // reaches it. Without a rig the main camera is turned to look at the object at once.
    Outcome AimAt(ls::GameObject& target, float rate, ls::GameObject* whole = nullptr) {
        // Frames play while the view turns: the target is held by handles, and may be gone (a prisoner
        // taken on the roof) before the view is on it.
        const std::string name = target.name();
        const auto colliders = SolidColliders(target);
        if (colliders.empty()) return "\"" + name + "\" has no solid collider to aim at";
        const auto gone = [&name] {
            return fmt::format("\"{}\" was gone before the view came onto it", name);
        };
        // What the centre ray may meet for the aim to be on: the target, or the whole it is part of.
        const auto meets = whole ? SolidColliders(*whole) : colliders;
        // The point aimed at follows the collider, so a target that walks, drives or flies is tracked.
        const auto aimPoint = [&colliders] { return colliders.front()->bounds().center(); };
        game::FPSInputController* reader = app().FindObjectOfType<game::FPSInputController>();
        game::FPSController* motor = reader ? reader->FPSmotor.Get() : nullptr;
        if (!motor || !motor->FPSCamera) {
            ls::Camera* camera = ls::Camera::main();
            if (!camera) return "there is no player rig and no main camera to aim";
            camera->transform().LookAt(aimPoint());
            return Step();
        }
        const ls::Camera& camera = *motor->FPSCamera;
        const auto anglesTo = [motor](ls::Vec3 point) { return motor->LookAnglesTo(point).value(); };
        const game::Gun* gun = reader->gunHandle ? reader->gunHandle->CurrentGun.Get() : nullptr;
        const float frameTime = 1.0f / static_cast<float>(ls::Time::TargetFrameRate());
        const ls::Vec2 start = anglesTo(aimPoint());
        const float turn = std::max(std::fabs(ls::DeltaAngle(motor->rotationXtemp, start.x)),
                                    std::fabs(start.y - motor->rotationYtemp));
        // A view turned to NaN (or a rate past any number) has no turn to time.
        if (!std::isfinite(turn / rate))
            return "the view's angles are not finite numbers: it cannot be turned";
        // How many of the target's steps across the view a frame the look trails it by: the look input
        // handed now turns the heading on the next frame and shows on the one after, and the smoothed view
        // trails a heading that moves a step each frame by kept / (1 - kept) steps.
        const float kept = std::min(motor->SmoothingKeptAfter(frameTime), kMostKept);
        const float trail = kLookDelayFrames + kept / (1.0f - kept);
        // As long as the turn takes at the rate, and two seconds to settle and find the collider.
        const int frames = static_cast<int>((turn / rate + 2.0f) / frameTime);
        // Where the point was over the last frames: its mean step a frame, not the bob of a runner's
        // body in one frame, is where it is heading.
        std::deque<ls::Vec3> track{aimPoint()};
        ls::Vec2 lastView(motor->rotationX, motor->rotationY);
        for (int frame = 0; frame < frames; ++frame) {
            if (!colliders.front()) return gone();
            const ls::Vec3 point = aimPoint();
            const ls::Vec3 moved = (point - track.front()) / static_cast<float>(track.size());
            const bool targetMoved = ls::SqrMagnitude(moved) > kMovedSqr;
            track.push_back(point);
            if (track.size() > kTrackFrames) track.pop_front();
            // Where it will be when the shot strikes: the press takes a frame, then the bullet flies.
            const float distance = ls::Magnitude(point - camera.transform().position());
            const float shotSeconds =
                frameTime + (gun ? gun->StrikeSeconds(colliders.front()->gameObject(), distance) : 0.0f);
            const ls::Vec3 ahead = targetMoved ? moved * (shotSeconds / frameTime) : ls::kVec3Zero;
            const ls::Vec2 wanted = anglesTo(point + ahead);
            // How far that point moved across the view in the last frame.
            const ls::Vec2 before = anglesTo(point - moved + ahead);
            const ls::Vec2 motion(ls::DeltaAngle(before.x, wanted.x), wanted.y - before.y);
            const ls::Vec2 step(std::fabs(motion.x), std::fabs(motion.y));
            // A hand leads a target crossing the view by what the smoothing trails it.
            const ls::Vec2 lead = targetMoved ? motion * trail : ls::Vec2(0, 0);
            const ls::Vec2 heading(wanted.x + lead.x, wanted.y + lead.y);
            // The motor turns by the look the input reader handed it last frame before it reads this one.
            const ls::Vec2 headed = motor->Heading();
            // Done once the view has come to rest on the target, not while it sweeps across it; on a moving
            // target, once the view is on where it is heading and turns with it.
            const bool settled =
                std::fabs(ls::DeltaAngle(motor->rotationX, motor->rotationXtemp)) < kSettled &&
                std::fabs(motor->rotationY - motor->rotationYtemp) < kSettled;
            const ls::Vec2 view(motor->rotationX, motor->rotationY);
            const ls::Vec2 viewMotion(ls::DeltaAngle(lastView.x, view.x), view.y - lastView.y);
            lastView = view;
            const auto near = [&step](ls::Vec2 a, ls::Vec2 b, float steps) {
                return std::fabs(ls::DeltaAngle(a.x, b.x)) < kSettled + steps * step.x &&
                       std::fabs(a.y - b.y) < kSettled + steps * step.y;
            };
            const bool keepingPace =
                targetMoved && near(view, wanted, 2.0f) && near(viewMotion, motion, 1.0f);
            if ((settled || keepingPace) && CentreRayMeets(camera, meets, ahead)) return {};
            const float most = rate * frameTime;
            const float yaw = ls::Clamp(ls::DeltaAngle(headed.x, heading.x), -most, most);
            const float pitch = ls::Clamp(heading.y - headed.y, -most, most);
            // Degrees of look per unit of each axis, through the input reader and the motor (the rifle sets
            // the motor's multipliers every frame as it zooms).
            const ls::Vec2 perUnit = motor->TurnFor(reader->LookFor(ls::Vec2(1.0f, 1.0f)));
            if (perUnit.x == 0.0f || perUnit.y == 0.0f) return "the look does not turn (a sensitivity of 0)";
            ls::Input().AddAxisDelta("Mouse X", yaw / perUnit.x);
            ls::Input().AddAxisDelta("Mouse Y", pitch / perUnit.y);
            if (Outcome o = Step(); !o.empty()) return o;
        }
        if (!colliders.front()) return gone();
        const ls::Vec2 left = anglesTo(aimPoint());
        return fmt::format(
            "the view did not come onto \"{}\" within {:.1f} s: {:.1f} degrees of yaw and {:.1f} "
            "of pitch short",
            name, frames * frameTime, ls::DeltaAngle(motor->rotationX, left.x), left.y - motor->rotationY);
    }

    // aim-at-nearest TAG PLACE [PART] [RATE]: aim-at on the one a player would pick out at that moment, of
    // those in his sight.
    Outcome AimAtNearest(const std::vector<std::string>& a) {
        float rate = kAimRate;
        std::string part;
        for (std::size_t i = 2; i < a.size(); ++i) {
            if (i + 1 == a.size() && ParseFloat(a[i], rate)) {
                if (rate <= 0) return "a turn rate is degrees a second above 0";
            } else if (i == 2)
                part = a[i];
            else
                return "aim-at-nearest takes TAG PLACE [PART] [RATE]";
        }
        // With none in sight the player watches for one to show, for a moment.
        const double until = ls::Time::RealTime() + kWatchSeconds;
        for (;;) {
            const ls::Camera* camera = PlayerCamera();
            if (!camera) return "there is no camera to look through";
            std::string error;
            const SightedTarget target =
                FindNearestInSight(a[0], a[1], part, camera->transform().position(), error);
            // Aimed at the part; a hit anywhere on the whole (the hips in front of the chest) is a hit.
            if (target.part) return AimAt(*target.part, rate, target.whole);
            if (ls::Time::RealTime() + 1e-5 >= until) return error;
            if (Outcome o = Step(); !o.empty()) return o;
        }
    }

    // The camera the player looks through: the rig's, else the main camera.
    static const ls::Camera* PlayerCamera() {
        game::FPSInputController* reader = app().FindObjectOfType<game::FPSInputController>();
        game::FPSController* motor = reader ? reader->FPSmotor.Get() : nullptr;
        return motor && motor->FPSCamera ? motor->FPSCamera.Get() : ls::Camera::main();
    }

    // Trigger volumes are no target: shots and the centre ray pass them.
    static std::vector<ls::Handle<ls::Collider>> SolidColliders(ls::GameObject& target) {
        std::vector<ls::Handle<ls::Collider>> solid;
        for (ls::Collider* collider : target.GetComponentsInChildren<ls::Collider>())
            if (!collider->isTrigger()) solid.emplace_back(collider);
        return solid;
    }

    // Whether the ray through the middle of the view meets one of the colliders once they have moved by
    // `moved` (the ray is moved back by as much instead).
    static bool CentreRayMeets(const ls::Camera& camera,
                               const std::vector<ls::Handle<ls::Collider>>& colliders, ls::Vec3 moved) {
        const ls::Ray ray = camera.CenterRay();
        ls::RaycastHit hit;
        if (!ls::Physics::Raycast(ray.origin - moved, ray.direction, hit, ls::kInfiniteDistance,
                                  ls::kDefaultRaycastLayers, ls::TriggerQuery::Ignore))
            return false;
        return std::any_of(colliders.begin(), colliders.end(),
                           [&hit](const ls::Handle<ls::Collider>& c) { return c.Get() == hit.collider; });
    }

    Outcome Screenshot(const std::string& file) {
        auto& render = app().GetSubsystem<ls::RenderSystem>();
        if (!view_.drawing() || !render.drawing()) return "nothing is drawn, so nothing can be saved";
        const std::filesystem::path path(file);
        std::error_code error;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
        std::filesystem::remove(path, error);
        render.RequestScreenshot(file);
        if (Outcome o = Step(); !o.empty()) return o;
        if (!std::filesystem::exists(path))
            return "the picture could not be saved as " + file + " (see the lines above)";
        out_ << "screenshot " << file << "\n";
        return {};
    }

    // One argument of `call`: true/false, a whole number, a number, a vector "x,y" or "x,y,z", "#PATH"
    // (an object), else the text itself.
    Outcome CallArgument(const std::string& text, ls::Argument& out) {
        int32_t i = 0;
        float f = 0;
        if (text == "true" || text == "false")
            out = text == "true";
        else if (ParseInt(text, i))
            out = i;
        else if (ParseFloat(text, f))
            out = f;
        else if (ls::Vec3 v; const int size = ParseVector(text, v))
            out = size == 2 ? ls::Argument(ls::Vec2{v.x, v.y}) : ls::Argument(v);
        else if (text.starts_with("#")) {
            std::string error;
            ls::GameObject* object = FindByPath(text.substr(1), error);
            if (!object) return error;
            out = ls::Handle<ls::GameObject>(object);
        } else
            out = text;
        return {};
    }

    // "x,y" or "x,y,z": the number of components read into `out`, 0 when it is not such a vector.
    static int ParseVector(const std::string& text, ls::Vec3& out) {
        int count = 0;
        for (std::size_t start = 0;; ++count) {
            const std::size_t comma = text.find(',', start);
            if (count == 3 || !ParseFloat(text.substr(start, comma - start), out[count])) return 0;
            if (comma == std::string::npos) return count + 1 >= 2 ? count + 1 : 0;
            start = comma + 1;
        }
    }

    Outcome Call(const std::vector<std::string>& a) {
        const auto dot = a[1].find('.');
        if (dot == std::string::npos) return "call takes PATH TYPE.OPERATION [ARG...]";
        const std::string type = a[1].substr(0, dot);
        const std::string operation = a[1].substr(dot + 1);
        ls::GameObject* target = nullptr;
        if (a[0] == "*") {
            std::vector<ls::GameObject*> found;
            for (auto* root : app().SceneRoots())
                for (auto* c : root->GetComponentsInChildren<ls::Component>())
                    if (c->type().name == type && c->isActiveAndEnabled()) found.push_back(&c->gameObject());
            if (found.size() != 1) return fmt::format("expected one active {}, found {}", type, found.size());
            target = found[0];
        } else {
            std::string error;
            target = FindByPath(a[0], error);
            if (!target) return error;
        }
        std::vector<ls::Argument> arguments(a.size() - 2);
        for (std::size_t i = 2; i < a.size(); ++i)
            if (Outcome bad = CallArgument(a[i], arguments[i - 2]); !bad.empty()) return bad;
        if (!ls::CallOperation(*target, type, operation, arguments))
            return fmt::format("\"{}\" has no {} taking those arguments", target->name(), a[1]);
        return {};
    }

    Outcome ExpectEvent(bool sent, const std::vector<std::string>& a) {
        auto* analytics = services().localAnalytics();
        if (!analytics) return "analytics are not the local ones";
        std::vector<ls::AnalyticsParameterMatch> match;
        for (std::size_t i = 1; i < a.size(); ++i) {
            const auto eq = a[i].find('=');
            if (eq == std::string::npos) return "parameters are written name=value";
            match.push_back({a[i].substr(0, eq), a[i].substr(eq + 1)});
        }
        const bool was = analytics->WasSent(a[0], match);
        if (was == sent) return {};
        std::string seen;
        for (const auto& e : analytics->events()) {
            seen += (seen.empty() ? "" : ", ") + e.name;
            for (const auto& [key, value] : e.parameters)
                seen += " " + key + "=" + ls::AnalyticsValueText(value);
        }
        return fmt::format("expected {}the event {}, events sent: {}", sent ? "" : "no ", a[0],
                           seen.empty() ? "none" : seen);
    }

    // Degrees a second a scenario's aim turns at when no rate is given: a person's swipe.
    static constexpr float kAimRate = 180.0f;
    // How close the smoothed look must be to where it is heading for the aim to count as come to rest,
    // degrees.
    static constexpr float kSettled = 0.02f;
    // How long aim-at-nearest watches for one to show when none is in sight, seconds.
    static constexpr double kWatchSeconds = 2.0;
    // A target whose collider moved more than a millimetre in a frame is moving.
    static constexpr float kMovedSqr = 1e-6f;
    // The most of its distance the smoothed look may keep per frame for the aim to lead it.
    static constexpr float kMostKept = 0.9f;
    // Frames over which a moving target's step a frame is taken.
    static constexpr std::size_t kTrackFrames = 12;
    // Frames from the look input a scenario hands to the view that shows it.
    static constexpr float kLookDelayFrames = 2.0f;

    std::ostream& out_;
    ScenarioView& view_;
    Recorder* recorder_;
    PersonCommands person_;
};

const Runner::Command* Runner::Find(std::string_view verb) {
    using C = const ScenarioCommand&;
    // wait-frames counts its frames at 60 a second towards the scenario's waits.
    constexpr double kSecondsPerFrame = 1.0 / 60.0;
    static const Command commands[] = {
        {"start", {0, 0}, [](Runner& r, C) { return r.LoadScene(""); }},
        {"load-scene", {1, 1}, [](Runner& r, C c) { return r.LoadScene(c.args[0]); }},
        {"set-pref", {2, 2}, [](Runner& r, C c) { return r.SetPref(c.args); }},
        {"wait", {1, 1, 1}, [](Runner& r, C c) { return r.Wait(c.args[0]); }},
        {"wait-until", {2, 10, 1}, [](Runner& r, C c) { return r.WaitUntil(c); }},
        {"wait-frames", {1, 1, 1, kSecondsPerFrame}, [](Runner& r, C c) { return r.WaitFrames(c.args[0]); }},
        {"click", {1, 1}, [](Runner& r, C c) { return r.Click(c.args[0]); }},
        {"press", {1, 1}, [](Runner& r, C c) { return r.PressOrRelease(c.args[0], true); }},
        {"release", {1, 1}, [](Runner& r, C c) { return r.PressOrRelease(c.args[0], false); }},
        {"hold", {2, 2, 2}, [](Runner& r, C c) { return r.Hold(c.args); }},
        {"key", {1, 1}, [](Runner& r, C c) { return r.TapKey(c.args[0]); }},
        {"axis", {3, 3, 3}, [](Runner& r, C c) { return r.Axis(c.args); }},
        {"aim-at", {1, 2}, [](Runner& r, C c) { return r.AimAtPath(c.args); }},
        {"aim-at-nearest", {2, 4}, [](Runner& r, C c) { return r.AimAtNearest(c.args); }},
        {"fire", {0, 0}, [](Runner& r, C) { return r.Fire(); }},
        {"slider", {2, 2}, [](Runner& r, C c) { return r.Slider(c.args); }},
        {"type", {2, 2}, [](Runner& r, C c) { return r.Type(c.args); }},
        {"ad-behaviour", {1, 1}, [](Runner& r, C c) { return r.AdBehaviour(c.args[0]); }},
        {"call",
         {2, 10},
         [](Runner& r, C c) -> Outcome {
             return r.recorder_ ? "a recording cannot hold a call" : r.Call(c.args);
         }},
        {"screenshot", {1, 1}, [](Runner& r, C c) { return r.Screenshot(c.args[0]); }},
        {"repeat", {3, 12}, nullptr},
        {"end", {0, 0}, nullptr},
        {"expect-text", {2, 2}, [](Runner& r, C c) { return r.ExpectText(c.args); }},
        {"expect-active", {2, 2}, [](Runner& r, C c) { return r.ExpectActive(c.args); }},
        {"expect-pref", {2, 2}, [](Runner& r, C c) { return r.ExpectPref(c.args); }},
        {"expect-timescale", {1, 1}, [](Runner& r, C c) { return r.ExpectTimescale(c.args[0]); }},
        {"expect-event", {1, 8}, [](Runner& r, C c) { return r.ExpectEvent(true, c.args); }},
        {"expect-no-event", {1, 1}, [](Runner& r, C c) { return r.ExpectEvent(false, c.args); }},
        {"expect-in-sight", {2, 2}, [](Runner& r, C c) { return r.ExpectCount(c.args, true); }},
        {"expect-live", {2, 2}, [](Runner& r, C c) { return r.ExpectCount(c.args, false); }},
        {"expect-quit", {0, 0}, [](Runner&, C) { return ExpectQuit(); }},
        // A person's hand (app/scenario/person_commands.h).
        {"drag", {2, 3}, [](Runner& r, C c) { return r.person_.Drag(c.args); }},
        {"tap", {1, 2}, [](Runner& r, C c) { return r.person_.Click(SDL_BUTTON_LEFT, c.args); }},
        {"right-click", {0, 2}, [](Runner& r, C c) { return r.person_.Click(SDL_BUTTON_RIGHT, c.args); }},
        {"wheel", {1, 2}, [](Runner& r, C c) { return r.person_.Wheel(c.args); }},
        {"pinch", {2, 3}, [](Runner& r, C c) { return r.person_.Pinch(c.args); }},
        {"key-down", {1, 1}, [](Runner& r, C c) { return r.person_.Key(c.args, true); }},
        {"key-up", {1, 1}, [](Runner& r, C c) { return r.person_.Key(c.args, false); }},
        {"hold-key", {2, 2, 2}, [](Runner& r, C c) { return r.person_.HoldKey(c.args); }},
        {"aim", {1, 2}, [](Runner& r, C c) { return r.person_.Aim(c.args); }},
        {"aim-nearest", {2, 4}, [](Runner& r, C c) { return r.person_.AimNearest(c.args); }},
    };
    const auto found = std::find_if(std::begin(commands), std::end(commands),
                                    [verb](const Command& command) { return command.verb == verb; });
    return found == std::end(commands) ? nullptr : found;
}

}  // namespace

const ScenarioCommandShape* FindScenarioCommand(std::string_view verb) {
    const Runner::Command* command = Runner::Find(verb);
    return command ? &command->shape : nullptr;
}

std::string PlayScenario(const ScenarioScript& script, std::ostream& out, ScenarioView* view,
                         Recorder* recorder) {
    ScenarioView none;
    Runner runner(out, view ? *view : none, recorder);
    const auto& commands = script.commands;
    // The repeat being played (its index, or none) and the rounds it has begun.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t repeating = kNone;
    int32_t rounds = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ScenarioCommand& command = commands[i];
        Outcome outcome;
        if (command.verb == "repeat") {
            if (repeating != i) rounds = 0;
            repeating = i;
            int32_t most = 0;
            if (!ParseInt(command.args[0], most) || most < 1 || most > kMaxRounds)
                outcome = fmt::format("a repeat plays 1 to {} rounds", kMaxRounds);
            else if (Outcome unmet =
                         runner.Expect(command.line, command.args.begin() + 2, command.args.end());
                     unmet.empty()) {
                // Done: on after its end.
                while (commands[i].verb != "end") ++i;
                repeating = kNone;
            } else if (rounds == most)
                outcome = fmt::format("still not after {} rounds: {}", most, unmet);
            else
                ++rounds;
        } else if (command.verb == "end") {
            i = repeating - 1;
        } else {
            outcome = runner.Execute(command);
        }
        if (!outcome.empty())
            return fmt::format("{}:{}: {}: {}", script.file.string(), command.line, command.verb, outcome);
    }
    return {};
}

int RunScenario(const std::filesystem::path& file, RunOptions options, std::ostream& out, std::ostream& err) {
    std::string error;
    auto script = ReadScenario(file, error);
    if (!script) {
        err << error << "\n";
        return 1;
    }
    options.headless = !options.window;
    options.keepProfileInMemory = options.dataDir.empty();
    ls::Application app;
    RegisterAllTypes();
    if (const std::string problem = ConfigureApplication(options); !problem.empty()) {
        err << "longshot: " << problem << "\n";
        return 1;
    }
    // Declared after the application, so that it closes first.
    ScenarioView view;
    const bool screenshots = std::any_of(script->commands.begin(), script->commands.end(),
                                         [](const ScenarioCommand& c) { return c.verb == "screenshot"; });
    if (options.window ? !view.OpenWindow(err) : screenshots && !view.OpenOffscreen(err)) return 1;
    std::unique_ptr<Recorder> recorder;
    if (!options.record.empty() &&
        !(recorder = Recorder::Open(options.record, static_cast<uint32_t>(options.seed), err)))
        return 1;
    int32_t shots = 0;
    const ls::Subscription counting = game::LevelSession::shotFired->Subscribe([&shots] { ++shots; });
    const std::string failure = PlayScenario(*script, out, &view, recorder.get());
    if (recorder) recorder->Finish();
    // What the run took in the game, either way: the level table reads it.
    const std::string played =
        fmt::format("{:.1f} game seconds, {} shots fired", ls::Time::GameTime(), shots);
    if (!failure.empty()) {
        err << failure << "\n";
        out << file.filename().string() << ": failed after " << played << "\n";
        return 1;
    }
    out << file.filename().string() << ": " << script->commands.size()
        << " commands, every expectation held; " << played << "\n";
    return 0;
}

}  // namespace longshot

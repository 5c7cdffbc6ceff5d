#include "app/scenario/scenario_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <fmt/format.h>
#include <ostream>

#include "app/prefs_tool.h"
#include "app/replay/recorder.h"
#include "app/replay/replay_items.h"
#include "app/scenario/live_targets.h"
#include "app/scenario/object_path.h"
#include "app/scenario/person_commands.h"
#include "app/scenario/pref_sum.h"
#include "app/scenario/scenario_script.h"
#include "app/scenario/scenario_view.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/charconv.h"
#include "engine/core/event_list.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/platform/platform.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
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
    Runner(std::ostream& out, ScenarioView& view, Recorder* recorder)
        : out_(out), view_(view), recorder_(recorder), person_([this] { return Step(); }) {}

    Outcome Execute(const ScenarioCommand& c) {
        const auto& a = c.args;
        const std::string& v = c.verb;
        if (PersonCommands::Handles(v)) return person_.Execute(c);
        if (v == "start") return LoadScene("");
        if (v == "load-scene") return LoadScene(a[0]);
        if (v == "set-pref") {
            std::string error;
            if (!SetPrefFromText(ls::Profile(), a[0], a[1], error)) return error;
            return Record({"set-pref", a[0], a[1]});
        }
        if (v == "wait") return Wait(a[0]);
        if (v == "wait-until") return WaitUntil(c);
        if (v == "wait-frames") {
            int32_t frames = 0;
            if (!ParseInt(a[0], frames) || frames < 0 || frames > kMaxWaitFrames)
                return fmt::format("a frame count is a whole number from 0 to {}", kMaxWaitFrames);
            for (int32_t i = 0; i < frames; ++i)
                if (Outcome o = Step(); !o.empty()) return o;
            return {};
        }
        if (v == "click") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            if (!o.activeInHierarchy()) return "\"" + a[0] + "\" is inactive: a player cannot click it";
            ls::Ui().Click(o);
            return Step();
        });
        if (v == "press" || v == "release") {
            // A key by its name or number ("LeftShift", "304"), else a button of the input layer.
            if (auto key = ls::ParseKeyCode(a[0])) ls::Input().SetKey(*key, v == "press");
            else ls::Input().SetButton(a[0], v == "press", kScenarioSource);
            return Step();
        }
        if (v == "hold") {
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
        if (v == "key") {
            auto key = ls::ParseKeyCode(a[0]);
            if (!key) return "\"" + a[0] + "\" is no key name or code";
            ls::Input().TapKey(*key);
            return Step();
        }
        if (v == "axis") {
            float value = 0, seconds = 0;
            if (!ParseFloat(a[1], value) || !ParseFloat(a[2], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
                return "axis takes a name, a value and a number of seconds";
            ls::Input().HoldAxisFor(a[0], value, seconds);
            return Wait(a[2]);
        }
        if (v == "aim-at") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            float rate = kAimRate;
            if (a.size() == 2 && (!ParseFloat(a[1], rate) || rate <= 0)) return "a turn rate is degrees a second above 0";
            return AimAt(o, rate);
        });
        if (v == "aim-at-nearest") return AimAtNearest(a);
        if (v == "expect-in-sight") {
            int32_t expected = 0;
            if (!ParseInt(a[1], expected) || expected < 0) return "a count is a whole number from 0";
            const ls::Camera* camera = PlayerCamera();
            if (!camera) return "there is no camera to look through";
            const int seen = CountInSight(a[0], camera->transform().position());
            return seen == expected ? Outcome{}
                                    : fmt::format("expected {} live \"{}\" in sight, saw {}", expected, a[0], seen);
        }
        if (v == "fire") {
            // A short press, held for one frame: the rifle reads whether the button is held.
            ls::Input().SetButton("Fire1", true, kScenarioSource);
            if (Outcome o = Step(); !o.empty()) return o;
            ls::Input().SetButton("Fire1", false, kScenarioSource);
            return Step();
        }
        if (v == "slider") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            float value = 0;
            if (!ParseFloat(a[1], value)) return "a slider value is a number";
            if (!SetSlider(o, value)) return "\"" + a[0] + "\" has no slider";
            Record({"slider", PathOf(o), a[1]});
            return Step();
        });
        if (v == "type") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            if (!TypeInto(o, a[1])) return "\"" + a[0] + "\" has no text input";
            Record({"type", PathOf(o), a[1]});
            return Step();
        });
        if (v == "ad-behaviour") {
            auto behaviour = ls::ParseAdBehaviour(a[0]);
            auto* ads = services().localAds();
            if (!behaviour) return "\"" + a[0] + "\" is none of complete, close-early, not-ready, fail-show";
            if (!ads) return "the ad network is not the local one";
            ads->SetBehaviour(*behaviour);
            return Record({"ad-behaviour", a[0]});
        }
        if (v == "call") return recorder_ ? "a recording cannot hold a call" : Call(a);
        if (v == "expect-text") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            std::string seen;
            if (auto* text = o.GetComponent<ls::Text>()) seen = text->text;
            else if (auto* input = o.GetComponent<ls::InputField>()) seen = input->text();
            else return "\"" + a[0] + "\" shows no text";
            return seen == a[1] ? Outcome{} : fmt::format("expected \"{}\", saw \"{}\"", a[1], seen);
        });
        if (v == "expect-active") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            if (a[1] != "true" && a[1] != "false") return "expect-active takes true or false";
            const bool expected = a[1] == "true";
            return o.activeInHierarchy() == expected ? Outcome{}
                                                     : fmt::format("expected {}, saw {}", a[1], !expected);
        });
        if (v == "expect-pref") {
            const std::string seen = PrefText(ls::Profile(), a[0]);
            if (IsPrefSum(a[1])) {
                const auto expected = EvaluatePrefSum(a[1]);
                float seenNumber = 0;
                if (!expected) return fmt::format("\"{}\" is no sum of numbers and profile keys holding numbers", a[1]);
                return ParseFloat(seen, seenNumber) && seenNumber == static_cast<float>(*expected)
                           ? Outcome{}
                           : fmt::format("expected {} = {} ({}), saw \"{}\"", a[0], a[1], *expected, seen);
            }
            float expectedNumber = 0, seenNumber = 0;
            const bool same = seen == a[1] || (ParseFloat(a[1], expectedNumber) && ParseFloat(seen, seenNumber) &&
                                               expectedNumber == seenNumber);
            return same ? Outcome{} : fmt::format("expected {} = \"{}\", saw \"{}\"", a[0], a[1], seen);
        }
        if (v == "expect-timescale") {
            float expected = 0;
            if (!ParseFloat(a[0], expected)) return "a time scale is a number";
            const float seen = ls::Time::TimeScale();
            return std::fabs(seen - expected) <= 1e-9f + 1e-4f * std::fabs(expected)
                       ? Outcome{}
                       : fmt::format("expected time scale {}, saw {}", expected, seen);
        }
        if (v == "expect-event" || v == "expect-no-event") return ExpectEvent(v == "expect-event", a);
        if (v == "expect-quit")
            return app().GetSubsystem<ls::Platform>().quitRequested() ? Outcome{} : "expected the game to quit; it goes on";
        if (v == "screenshot") return Screenshot(a[0]);
        return "unknown command";
    }

private:
    static ls::Application& app() { return ls::Application::Current(); }
    static ls::Services& services() { return app().GetSubsystem<ls::Services>(); }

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
        if (!loaded) return "the scene " + (name.empty() ? std::string("at the top of the list") : "\"" + name + "\"") + " did not load";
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
        const ScenarioCommand expectation{c.line, c.args[1], {c.args.begin() + 2, c.args.end()}};
        const double until = ls::Time::RealTime() + seconds;
        for (;;) {
            Outcome o = Execute(expectation);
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
    // (or one below it, aiming at the first), following it while it moves; then lets go. Without a rig
    // the main camera is turned to look at the object at once.
    Outcome AimAt(ls::GameObject& target, float rate, ls::GameObject* whole = nullptr) {
        const auto colliders = SolidColliders(target);
        if (colliders.empty()) return "\"" + target.name() + "\" has no solid collider to aim at";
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
        const float frameTime = 1.0f / static_cast<float>(ls::Time::TargetFrameRate());
        const ls::Vec2 start = LookAngles(*motor, aimPoint());
        const float turn = std::max(std::fabs(ls::DeltaAngle(motor->rotationXtemp, start.x)),
                                    std::fabs(start.y - motor->rotationYtemp));
        // A view turned to NaN (or a rate past any number) has no turn to time.
        if (!std::isfinite(turn / rate)) return "the view's angles are not finite numbers: it cannot be turned";
        // As long as the turn takes at the rate, and two seconds to settle and find the collider.
        const int frames = static_cast<int>((turn / rate + 2.0f) / frameTime);
        ls::Vec3 lastPoint = aimPoint();
        for (int frame = 0; frame < frames; ++frame) {
            const ls::Vec3 point = aimPoint();
            const bool targetMoved = ls::SqrMagnitude(point - lastPoint) > kMovedSqr;
            const ls::Vec2 wanted = LookAngles(*motor, point);
            // How far the target moved across the view in the last frame.
            const ls::Vec2 before = LookAngles(*motor, lastPoint);
            const ls::Vec2 motion(ls::DeltaAngle(before.x, wanted.x), wanted.y - before.y);
            const ls::Vec2 step(std::fabs(motion.x), std::fabs(motion.y));
            lastPoint = point;
            // The smoothed view trails a target that crosses it: a hand leads it by that much.
            const float kept = ls::Clamp(motor->Speed * ls::Time::FixedDeltaTime(), 0.0f, 0.9f);
            const ls::Vec2 lead = targetMoved ? motion * (kept / (1.0f - kept)) : ls::Vec2(0, 0);
            const ls::Vec2 heading(wanted.x + lead.x, wanted.y + lead.y);
            // The motor turns by the look the input reader handed it last frame before it reads this one.
            const float headingX =
                motor->rotationXtemp + motor->mouseDirection.x * motor->sensitivityX * motor->sensitivityXMult;
            const float headingY =
                motor->rotationYtemp + motor->mouseDirection.y * motor->sensitivityY * motor->sensitivityYMult;
            // Done once the view has come to rest on the target, not while it sweeps across it; on a moving
            // target, once the look keeps pace with it (the view trails it by the motor's smoothing).
            const bool settled = std::fabs(ls::DeltaAngle(motor->rotationX, motor->rotationXtemp)) < kSettled &&
                                 std::fabs(motor->rotationY - motor->rotationYtemp) < kSettled;
            const bool keepingPace = targetMoved &&
                                     std::fabs(ls::DeltaAngle(headingX, heading.x)) < kSettled + 2.0f * step.x &&
                                     std::fabs(heading.y - headingY) < kSettled + 2.0f * step.y;
            if ((settled || keepingPace) && CentreRayMeets(*motor->FPSCamera, meets)) return {};
            const float most = rate * frameTime;
            const float yaw = ls::Clamp(ls::DeltaAngle(headingX, heading.x), -most, most);
            const float pitch = ls::Clamp(heading.y - headingY, -most, most);
            // Degrees of look per unit of each axis, through the input reader and the motor.
            const float s = reader->sensitivityVariable;
            const float perX = s * s * motor->sensitivityX * motor->sensitivityXMult;
            const float perY = s * motor->sensitivityY * motor->sensitivityYMult;
            if (perX == 0.0f || perY == 0.0f) return "the look does not turn (a sensitivity of 0)";
            ls::Input().AddAxisDelta("Mouse X", yaw / perX);
            ls::Input().AddAxisDelta("Mouse Y", pitch / perY);
            if (Outcome o = Step(); !o.empty()) return o;
        }
        const ls::Vec2 left = LookAngles(*motor, aimPoint());
        return fmt::format("the view did not come onto \"{}\" within {:.1f} s: {:.1f} degrees of yaw and {:.1f} "
                           "of pitch short",
                           target.name(), frames * frameTime, ls::DeltaAngle(motor->rotationX, left.x),
                           left.y - motor->rotationY);
    }

    // aim-at-nearest TAG PLACE [PART] [RATE]: aim-at on the one a player would pick out at that moment, of
    // those in his sight.
    Outcome AimAtNearest(const std::vector<std::string>& a) {
        float rate = kAimRate;
        std::string part;
        for (std::size_t i = 2; i < a.size(); ++i) {
            if (i + 1 == a.size() && ParseFloat(a[i], rate)) {
                if (rate <= 0) return "a turn rate is degrees a second above 0";
            } else if (i == 2) part = a[i];
            else return "aim-at-nearest takes TAG PLACE [PART] [RATE]";
        }
        const ls::Camera* camera = PlayerCamera();
        if (!camera) return "there is no camera to look through";
        std::string error;
        const SightedTarget target = FindNearestInSight(a[0], a[1], part, camera->transform().position(), error);
        if (!target.part) return error;
        // Aimed at the part; a hit anywhere on the whole (the hips in front of the chest) is a hit.
        return AimAt(*target.part, rate, target.whole);
    }

    // The yaw and pitch the motor needs to look from its camera at `point`, degrees.
    static ls::Vec2 LookAngles(const game::FPSController& motor, ls::Vec3 point) {
        const ls::Transform& turned = motor.FPSmain ? motor.FPSmain->transform() : motor.transform();
        const ls::Quat parent = turned.parent() ? turned.parent()->rotation() : ls::kQuatIdentity;
        const ls::Vec3 local =
            ls::Inverse(parent * motor.originalRotation) * (point - motor.FPSCamera->transform().position());
        return ls::Vec2(std::atan2(local.x, local.z) * ls::kRad2Deg,
                        std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * ls::kRad2Deg);
    }

    // The camera the player looks through: the rig's, else the main camera.
    static const ls::Camera* PlayerCamera() {
        game::FPSInputController* reader = app().FindObjectOfType<game::FPSInputController>();
        game::FPSController* motor = reader ? reader->FPSmotor.Get() : nullptr;
        return motor && motor->FPSCamera ? motor->FPSCamera.Get() : ls::Camera::main();
    }

    // Trigger volumes are no target: shots and the centre ray pass them.
    static std::vector<ls::Collider*> SolidColliders(ls::GameObject& target) {
        auto colliders = target.GetComponentsInChildren<ls::Collider>();
        std::erase_if(colliders, [](const ls::Collider* c) { return c->isTrigger(); });
        return colliders;
    }

    static bool CentreRayMeets(const ls::Camera& camera, const std::vector<ls::Collider*>& colliders) {
        const ls::Ray ray = camera.CenterRay();
        ls::RaycastHit hit;
        if (!ls::Physics::Raycast(ray.origin, ray.direction, hit, ls::kInfiniteDistance, ls::kDefaultRaycastLayers,
                                  ls::TriggerQuery::Ignore))
            return false;
        return std::find(colliders.begin(), colliders.end(), hit.collider) != colliders.end();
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
        if (!std::filesystem::exists(path)) return "the picture could not be saved as " + file + " (see the lines above)";
        out_ << "screenshot " << file << "\n";
        return {};
    }

    // One argument of `call`: true/false, a whole number, a number, a vector "x,y" or "x,y,z", "#PATH"
    // (an object), else the text itself.
    Outcome CallArgument(const std::string& text, ls::Argument& out) {
        int32_t i = 0;
        float f = 0;
        if (text == "true" || text == "false") out = text == "true";
        else if (ParseInt(text, i)) out = i;
        else if (ParseFloat(text, f)) out = f;
        else if (ls::Vec3 v; const int size = ParseVector(text, v))
            out = size == 2 ? ls::Argument(ls::Vec2{v.x, v.y}) : ls::Argument(v);
        else if (text.starts_with("#")) {
            std::string error;
            ls::GameObject* object = FindByPath(text.substr(1), error);
            if (!object) return error;
            out = ls::Handle<ls::GameObject>(object);
        } else out = text;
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
            if (found.size() != 1)
                return fmt::format("expected one active {}, found {}", type, found.size());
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
            for (const auto& [key, value] : e.parameters) seen += " " + key + "=" + ls::AnalyticsValueText(value);
        }
        return fmt::format("expected {}the event {}, events sent: {}", sent ? "" : "no ", a[0], seen.empty() ? "none" : seen);
    }

    // Degrees a second a scenario's aim turns at when no rate is given: a person's swipe.
    static constexpr float kAimRate = 180.0f;
    // How close the smoothed look must be to where it is heading for the aim to count as come to rest,
    // degrees.
    static constexpr float kSettled = 0.02f;
    // A target whose collider moved more than a millimetre in a frame is moving.
    static constexpr float kMovedSqr = 1e-6f;

    std::ostream& out_;
    ScenarioView& view_;
    Recorder* recorder_;
    PersonCommands person_;
};

}  // namespace

std::string PlayScenario(const ScenarioScript& script, std::ostream& out, ScenarioView* view, Recorder* recorder) {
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
            const ScenarioCommand expectation{command.line, command.args[2], {command.args.begin() + 3, command.args.end()}};
            if (!ParseInt(command.args[0], most) || most < 1 || most > kMaxRounds)
                outcome = fmt::format("a repeat plays 1 to {} rounds", kMaxRounds);
            else if (Outcome unmet = runner.Execute(expectation); unmet.empty()) {
                // Done: on after its end.
                while (commands[i].verb != "end") ++i;
                repeating = kNone;
            } else if (rounds == most) outcome = fmt::format("still not after {} rounds: {}", most, unmet);
            else ++rounds;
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
    if (!options.record.empty() && !(recorder = Recorder::Open(options.record, static_cast<uint32_t>(options.seed), err)))
        return 1;
    int32_t shots = 0;
    const ls::Subscription counting = game::LevelSession::shotFired->Subscribe([&shots] { ++shots; });
    const std::string failure = PlayScenario(*script, out, &view, recorder.get());
    if (recorder) recorder->Finish();
    // What the run took in the game, either way: the level table reads it.
    const std::string played = fmt::format("{:.1f} game seconds, {} shots fired", ls::Time::GameTime(), shots);
    if (!failure.empty()) {
        err << failure << "\n";
        out << file.filename().string() << ": failed after " << played << "\n";
        return 1;
    }
    out << file.filename().string() << ": " << script->commands.size() << " commands, every expectation held; "
        << played << "\n";
    return 0;
}

}  // namespace longshot

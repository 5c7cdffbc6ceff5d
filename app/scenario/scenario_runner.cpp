#include "app/scenario/scenario_runner.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <ostream>

#include "app/prefs_tool.h"
#include "app/scenario/object_path.h"
#include "app/scenario/scenario_script.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/event_list.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/store/profile.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/player/fps_controller.h"

namespace longshot {

namespace {

// Buttons a scenario holds are a source of their own, apart from the window and the touch controls.
constexpr int kScenarioSource = -3;

// One command's outcome: empty when it went as expected, else what went wrong.
using Outcome = std::string;

bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseInt(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

class Runner {
public:
    explicit Runner(std::ostream& out) : out_(out) {}

    Outcome Execute(const ScenarioCommand& c) {
        const auto& a = c.args;
        const std::string& v = c.verb;
        if (v == "start") return LoadScene("");
        if (v == "load-scene") return LoadScene(a[0]);
        if (v == "set-pref") {
            std::string error;
            return SetPrefFromText(ls::Profile(), a[0], a[1], error) ? Outcome{} : error;
        }
        if (v == "wait") return Wait(a[0]);
        if (v == "wait-frames") {
            int32_t frames = 0;
            if (!ParseInt(a[0], frames) || frames < 0) return "a frame count is a whole number of zero or more";
            app().RunFrames(frames);
            return {};
        }
        if (v == "click") return WithObject(a[0], [&](ls::GameObject& o) {
            ls::Ui().Click(o);
            return Step();
        });
        if (v == "press" || v == "release") {
            ls::Input().SetButton(a[0], v == "press", kScenarioSource);
            return Step();
        }
        if (v == "hold") {
            float seconds = 0;
            if (!ParseFloat(a[1], seconds) || seconds < 0) return "a time is a number of seconds";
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
            if (!ParseFloat(a[1], value) || !ParseFloat(a[2], seconds) || seconds < 0)
                return "axis takes a name, a value and a number of seconds";
            ls::Input().HoldAxisFor(a[0], value, seconds);
            return Wait(a[2]);
        }
        if (v == "aim-at") return WithObject(a[0], [&](ls::GameObject& o) { return AimAt(o); });
        if (v == "slider") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            float value = 0;
            if (!ParseFloat(a[1], value)) return "a slider value is a number";
            auto* slider = o.GetComponent<ls::Slider>();
            if (!slider) return "\"" + a[0] + "\" has no slider";
            slider->SetValue(value);
            return Step();
        });
        if (v == "type") return WithObject(a[0], [&](ls::GameObject& o) -> Outcome {
            auto* input = o.GetComponent<ls::InputField>();
            if (!input) return "\"" + a[0] + "\" has no text input";
            input->Focus();
            input->SetText("");
            input->InsertText(a[1]);
            input->Submit();
            return Step();
        });
        if (v == "ad-behaviour") {
            auto behaviour = ls::ParseAdBehaviour(a[0]);
            auto* ads = services().localAds();
            if (!behaviour) return "\"" + a[0] + "\" is none of complete, close-early, not-ready, fail-show";
            if (!ads) return "the ad network is not the local one";
            ads->SetBehaviour(*behaviour);
            return {};
        }
        if (v == "call") return Call(a);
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
        if (v == "screenshot") {
            auto* render = app().FindSubsystem<ls::RenderSystem>();
            if (!render || !render->window()) {
                out_ << "screenshot " << a[0] << " skipped: the scenario runs without a window\n";
                return {};
            }
            render->RequestScreenshot(a[0]);
            return Step();
        }
        return "unknown command";
    }

private:
    static ls::Application& app() { return ls::Application::Current(); }
    static ls::Services& services() { return app().GetSubsystem<ls::Services>(); }

    Outcome Step() {
        app().RunFrame();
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
        if (!ParseFloat(text, seconds) || seconds < 0) return "a time is a number of seconds";
        const double until = ls::Time::RealTime() + seconds;
        while (ls::Time::RealTime() + 1e-5 < until) app().RunFrame();
        return {};
    }

    template <class F>
    Outcome WithObject(const std::string& path, F&& f) {
        std::string error;
        ls::GameObject* object = FindByPath(path, error);
        if (!object) return error;
        return f(*object);
    }

    // Turns the player's rig (or, without one, the main camera) so that it looks at the object.
    Outcome AimAt(ls::GameObject& target) {
        const ls::Vec3 aimPoint = target.transform().position();
        for (auto* motor : app().FindObjectsOfType<game::FPSController>()) {
            ls::Transform& turned = motor->FPSmain ? motor->FPSmain->transform() : motor->transform();
            const ls::Quat parent = turned.parent() ? turned.parent()->rotation() : ls::kQuatIdentity;
            const ls::Vec3 eye = motor->FPSCamera ? motor->FPSCamera->transform().position() : turned.position();
            const ls::Vec3 local = ls::Inverse(parent * motor->originalRotation) * (aimPoint - eye);
            const float yaw = std::atan2(local.x, local.z) * 57.29578f;
            const float pitch = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * 57.29578f;
            motor->rotationX = motor->rotationXtemp = yaw;
            motor->rotationY = motor->rotationYtemp = pitch;
            return Step();
        }
        ls::Camera* camera = ls::Camera::main();
        if (!camera) return "there is no player rig and no main camera to aim";
        camera->transform().LookAt(aimPoint);
        return Step();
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

    std::ostream& out_;
};

}  // namespace

int RunScenario(const std::filesystem::path& file, RunOptions options, std::ostream& out, std::ostream& err) {
    std::string error;
    auto script = ReadScenario(file, error);
    if (!script) {
        err << error << "\n";
        return 1;
    }
    options.headless = true;
    options.keepProfileInMemory = options.dataDir.empty();
    ls::Application app;
    RegisterAllTypes();
    ConfigureApplication(options);
    // A window only to draw in: the scenario keeps the fixed clock and its own input.
    std::unique_ptr<ls::Window> window;
    if (options.scenarioWindow) {
        window = ls::Window::Open(ls::WindowDesc{});
        if (!window || !app.GetSubsystem<ls::RenderSystem>().Attach(window.get())) {
            err << "longshot: the scenario's window could not be opened (see the lines above)\n";
            return 1;
        }
    }
    struct Detach {
        ls::Window* window;
        ~Detach() {
            if (window) ls::Application::Current().GetSubsystem<ls::RenderSystem>().Attach(nullptr);
        }
    } detach{window.get()};
    Runner runner(out);
    for (const ScenarioCommand& command : script->commands) {
        Outcome outcome = runner.Execute(command);
        if (!outcome.empty()) {
            err << file.string() << ":" << command.line << ": " << command.verb << ": " << outcome << "\n";
            return 1;
        }
    }
    out << file.filename().string() << ": " << script->commands.size() << " commands, every expectation held\n";
    return 0;
}

}  // namespace longshot

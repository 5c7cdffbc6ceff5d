/*
 * Translates between the events fed to the input layer and the UI and the word lists a recording
 * holds. ItemFor turns an event into words as it happens; on replay, ApplyItem turns the words
 * back into an event and feeds it to the current application. Scene loads, the view's measure, the
 * screen size and direct settings have no ItemFor here, but ApplyItem handles them as well. The
 * word order in ItemFor and in the two parsers must agree, so a change to one side needs the same
 * change to the other.
 */
#include "app/replay/replay_items.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/prefs_tool.h"
#include "app/scenario/object_path.h"
#include "engine/core/application.h"
#include "engine/core/charconv.h"
#include "engine/core/view_detail.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/local_ads.h"
#include "engine/services/services.h"
#include "engine/store/profile.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace longshot {

namespace {

using Kind = ls::InputFeed::Kind;
using UiKind = ls::UiFeed::Kind;

// The text must be one finite number to its last character, so "1.5x", "nan" and "inf" make an
// item broken.
bool Number(const std::string& text, float& out) {
    auto [end, ec] = ls::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool Whole(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// These names are the ones UiItem compares against. The empty text at the end is reached only by a
// value outside the enum.
const char* UiName(UiKind kind) {
    switch (kind) {
        case UiKind::Down:
            return "ui-down";
        case UiKind::Move:
            return "ui-move";
        case UiKind::Up:
            return "ui-up";
        case UiKind::Click:
            return "ui-click";
        case UiKind::Type:
            return "ui-type";
        case UiKind::Backspace:
            return "ui-backspace";
        case UiKind::Submit:
            return "ui-submit";
    }
    return "";
}

}  // namespace

// InputItem reads these words back by position: Fire1 held by source 1 becomes "button Fire1 down
// 1", with the state in word 2 and the source in word 3.
ReplayItem ItemFor(const ls::InputFeed& f) {
    switch (f.kind) {
        case Kind::AxisDelta:
            return {"axis-delta", f.name, ReplayNumber(f.value)};
        case Kind::AxisHeld:
            return {"axis-held", f.name, ReplayNumber(f.value)};
        case Kind::Button:
            return {"button", f.name, f.held ? "down" : "up", std::to_string(f.source)};
        case Kind::Key:
            // The key is stored as its enum number, so renumbering KeyCode would make existing
            // recordings press other keys.
            return {"key", std::to_string(static_cast<int>(f.key)), f.held ? "down" : "up"};
        case Kind::Pointer:
            return {"pointer", ReplayNumber(f.pointer.x), ReplayNumber(f.pointer.y)};
        case Kind::HoldButton:
            return {"hold-button", f.name, ReplayNumber(f.seconds)};
        case Kind::HoldAxis:
            return {"hold-axis", f.name, ReplayNumber(f.value), ReplayNumber(f.seconds)};
        case Kind::ReleaseAll:
            return {"release-all"};
    }
    return {};
}

ReplayItem ItemFor(const ls::UiFeed& f) {
    switch (f.kind) {
        case UiKind::Down:
        case UiKind::Move:
        case UiKind::Up:
            return {UiName(f.kind), ReplayNumber(f.position.x), ReplayNumber(f.position.y),
                    std::to_string(f.pointer)};
        case UiKind::Click:
            // A click is kept as the path of its target, since a pointer would mean nothing in
            // another run. Without a target the path is empty.
            return {UiName(f.kind), f.target ? PathOf(*f.target) : std::string()};
        case UiKind::Type:
            return {UiName(f.kind), std::string(f.text)};
        case UiKind::Backspace:
        case UiKind::Submit:
            return {UiName(f.kind)};
    }
    return {};
}

bool SetSlider(ls::GameObject& object, float value) {
    auto* slider = object.GetComponent<ls::Slider>();
    if (!slider) return false;
    slider->SetValue(value);
    return true;
}

// Runs the steps of a user's entry in order: focus, clear, type, submit. Clearing comes before the
// insert so that text already in the field does not mix with the new text.
bool TypeInto(ls::GameObject& object, const std::string& text) {
    auto* input = object.GetComponent<ls::InputField>();
    if (!input) return false;
    input->Focus();
    input->SetText("");
    input->InsertText(text);
    input->Submit();
    return true;
}

namespace {

// An item of the input layer as the call it stands for; false when it is none or broken.
bool InputItem(const ReplayItem& w, ls::InputFeed& feed) {
    const std::string& name = w[0];
    const std::size_t n = w.size();
    // Also holds the key's number in the "key" branch.
    int source = 0;
    if (name == "axis-delta" || name == "axis-held") {
        feed.kind = name == "axis-delta" ? Kind::AxisDelta : Kind::AxisHeld;
        // The count is checked before w[1] is read, because a broken line may hold the name alone.
        // `feed` can be left half filled on false, so it must be used only after true.
        feed.name = n == 3 ? w[1] : "";
        return n == 3 && Number(w[2], feed.value);
    }
    // Everything is tested in the condition, so a broken "button" line such as "button Fire1 held
    // 1" skips the branch, matches no later name and returns false at the end.
    if (name == "button" && n == 4 && (w[2] == "down" || w[2] == "up") && Whole(w[3], source)) {
        feed.kind = Kind::Button;
        feed.name = w[1];
        feed.held = w[2] == "down";
        feed.source = source;
        return true;
    }
    if (name == "key" && n == 3 && (w[2] == "down" || w[2] == "up") && Whole(w[1], source)) {
        feed.kind = Kind::Key;
        feed.key = static_cast<ls::KeyCode>(source);
        feed.held = w[2] == "down";
        return true;
    }
    if (name == "pointer") {
        feed.kind = Kind::Pointer;
        return n == 3 && Number(w[1], feed.pointer.x) && Number(w[2], feed.pointer.y);
    }
    if (name == "hold-button") {
        feed.kind = Kind::HoldButton;
        feed.name = n == 3 ? w[1] : "";
        // A hold may last 0 seconds but not a negative time.
        return n == 3 && Number(w[2], feed.seconds) && feed.seconds >= 0;
    }
    if (name == "hold-axis") {
        feed.kind = Kind::HoldAxis;
        feed.name = n == 4 ? w[1] : "";
        return n == 4 && Number(w[2], feed.value) && Number(w[3], feed.seconds) && feed.seconds >= 0;
    }
    // The last candidate: the kind is set first, and the result then tells whether the line really
    // was "release-all" with nothing after it.
    feed.kind = Kind::ReleaseAll;
    return name == "release-all" && n == 1;
}

// An item of the UI as the event it stands for; false when it is none or broken.
bool UiItem(const ReplayItem& w, ls::UiFeed& feed, std::string& error) {
    // Of the failures here, only the path lookup is handed `error`. ApplyItem uses that to choose
    // between the lookup's message and the general one.
    const std::string& name = w[0];
    const std::size_t n = w.size();
    if (name == "ui-down" || name == "ui-move" || name == "ui-up") {
        feed.kind = name == "ui-down" ? UiKind::Down : name == "ui-move" ? UiKind::Move : UiKind::Up;
        // "ui-down 640 360 0" puts the position at 640, 360 and the pointer number at 0.
        return n == 4 && Number(w[1], feed.position.x) && Number(w[2], feed.position.y) &&
               Whole(w[3], feed.pointer);
    }
    if (name == "ui-click" && n == 2) {
        feed.kind = UiKind::Click;
        // The path is looked up at the moment of replay, so the object must exist by then: the
        // loads and frames before this item have to be replayed first.
        feed.target = FindByPath(w[1], error);
        return feed.target != nullptr;
    }
    if (name == "ui-type" && n == 2) {
        feed.kind = UiKind::Type;
        feed.text = w[1];
        return true;
    }
    feed.kind = name == "ui-backspace" ? UiKind::Backspace : UiKind::Submit;
    return (name == "ui-backspace" || name == "ui-submit") && n == 1;
}

}  // namespace

// Needs a current application and an item of at least one word. An empty result means success, so
// each failure must return some text.
std::string ApplyItem(const ReplayItem& w) {
    const std::string& name = w[0];
    const std::size_t n = w.size();
    // Made up front because several branches share it. The line is quoted again by ReplayLine, so
    // the message shows it as a recording would hold it.
    const std::string bad = "\"" + ReplayLine(w) + "\" is no item a recording holds";
    ls::InputFeed input;
    ls::UiFeed ui;
    std::string error;
    int width = 0, height = 0;
    float value = 0;
    // A broken input item is not reported here. Its name matches none of the branches below, so it
    // reaches the last else and returns `bad`.
    if (InputItem(w, input)) {
        ls::Input().Feed(input);
    } else if (name.starts_with("ui-")) {
        // Once the name starts with "ui-" the item is settled here: an unknown "ui-" name is
        // refused and not tried further down.
        if (!UiItem(w, ui, error)) return error.empty() ? bad : name + ": " + error;
        ls::Ui().Feed(ui);
    } else if (name == "load" && n == 2) {
        if (!ls::Application::Current().GetSubsystem<ls::SceneManager>().LoadScene(w[1]))
            return "the scene \"" + w[1] + "\" did not load";
    } else if (name == "eye" && n == 2 && w[1] == "none") {
        ls::ViewDetail::Clear();
    } else if (name == "eye" && n == 5) {
        ls::ViewDetail::Eye eye;
        // The eye is built in a local and set only when all four numbers are good, so a broken
        // line leaves the current measure in place.
        if (!Number(w[1], eye.position.x) || !Number(w[2], eye.position.y) || !Number(w[3], eye.position.z) ||
            !Number(w[4], eye.pixelsPerMetre))
            return bad;
        ls::ViewDetail::Set(eye);
    } else if (name == "screen" && n == 3 && Whole(w[1], width) && Whole(w[2], height) && width > 0 &&
               height > 0) {
        ls::Application::Current().GetSubsystem<ls::Platform>().SetScreenSize(width, height);
        // The platform and the UI are each told the size, and both have to agree for recorded
        // pointer positions to land in the same place.
        ls::Ui().SetScreenSize(width, height);
    } else if ((name == "slider" && n == 3 && Number(w[2], value)) || (name == "type" && n == 3)) {
        ls::GameObject* target = FindByPath(w[1], error);
        if (!target) return name + ": " + error;
        if (!(name == "slider" ? SetSlider(*target, value) : TypeInto(*target, w[2])))
            return fmt::format("{}: \"{}\" has no {}", name, w[1],
                               name == "slider" ? "slider" : "text input");
    } else if (name == "set-pref" && n == 3) {
        // Carries no type of its own, so the key's stored or known type and its range decide, as
        // on the command line. The "pref" lines, which name their type, do not come through here.
        if (!SetPrefFromText(ls::Profile(), w[1], w[2], error)) return "set-pref: " + error;
    } else if (name == "ad-behaviour" && n == 2) {
        auto* ads = ls::Application::Current().GetSubsystem<ls::Services>().localAds();
        const auto behaviour = ls::ParseAdBehaviour(w[1]);
        // Refused when the application has no local ads or when the word is not a known behaviour.
        if (!ads || !behaviour) return bad;
        ads->SetBehaviour(*behaviour);
    } else {
        return bad;
    }
    return {};
}

}  // namespace longshot

/*
 * Collects what the sources feed and turns it into a state that stays put for a frame. Button, key
 * and axis feeds change only pending state, while the pointer position takes effect at once.
 * OnInput ends the timed holds that have run out, then latches every switch and sums every axis,
 * and the Get methods read that result. What is fed after OnInput therefore shows at the next one.
 * With an observer set, source calls are reported to it as they are made, and Feed plays such a
 * report back.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"

namespace ls {

// Only a change of state counts as an edge, so feeding "on" again while already on (a repeating
// key, say) gives no second press.
void InputSystem::Switch::Feed(bool on) {
    if (on && !fed) pressedSince = true;
    if (!on && fed) releasedSince = true;
    fed = on;
}

void InputSystem::Switch::Latch() {
    // Every press and release since the last frame counts. A press that came and went between two frames
    // (a quick tap, a click whose release arrived with its press) is held for one frame and released in
    // the next, so that what reads the held state sees it too.
    down = pressedSince;
    // A tap between frames 1 and 2 reads held and down in frame 2, then up in frame 3. Another tap
    // before frame 3 extends the hold, with down set again and a release still owed.
    if (pressedSince && !fed) {
        held = true;
        up = false;
        releaseOwed = true;
    } else {
        // A release followed by a new press between two frames ends here with fed true: down, up
        // and held all read true in that frame.
        held = fed;
        up = releasedSince || releaseOwed;
        releaseOwed = false;
    }
    pressedSince = releasedSince = false;
}

float InputSystem::GetAxis(std::string_view name) const {
    // Looked up with find, since indexing would add an entry for every unknown name asked about.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.value;
}

bool InputSystem::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.state.held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.state.down;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.state.up;
}

namespace {
// Guards the array index: keys_ has kMaxKeyCode + 1 entries, and code 0 is never a key.
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) <= kMaxKeyCode; }
}  // namespace

bool InputSystem::GetKey(KeyCode key) const {
    return ValidKey(key) && keys_[static_cast<std::size_t>(key)].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && keys_[static_cast<std::size_t>(key)].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && keys_[static_cast<std::size_t>(key)].up;
}

void InputSystem::AddAxisDelta(std::string_view name, float delta) {
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::AxisDelta;
        feed.name = std::string(name);
        feed.value = delta;
        observer_(feed);
    }
    axes_[std::string(name)].pending += delta;
}
void InputSystem::SetAxisHeld(std::string_view name, float value) {
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::AxisHeld;
        feed.name = std::string(name);
        feed.value = value;
        observer_(feed);
    }
    axes_[std::string(name)].held = value;
}

void InputSystem::SetPointerPosition(Vec2 pixels) {
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Pointer;
        feed.pointer = pixels;
        observer_(feed);
    }
    pointer_ = pixels;
}

void InputSystem::SetButton(std::string_view name, bool held, int source) {
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Button;
        feed.name = std::string(name);
        feed.held = held;
        feed.source = source;
        observer_(feed);
    }
    Button& b = buttons_[std::string(name)];
    // A source is listed at most once, so one release undoes any number of its presses. If sources
    // 0 and 1 both hold and 0 lets go, the button stays held. Edges come only when the list turns
    // from empty to filled or back.
    auto it = std::find(b.holders.begin(), b.holders.end(), source);
    if (held && it == b.holders.end()) b.holders.push_back(source);
    if (!held && it != b.holders.end()) b.holders.erase(it);
    b.state.Feed(!b.holders.empty());
}

void InputSystem::SetKey(KeyCode key, bool held) {
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Key;
        feed.key = key;
        feed.held = held;
        observer_(feed);
    }
    // A code out of range has been reported to the observer by now, but changes nothing.
    if (ValidKey(key)) keys_[static_cast<std::size_t>(key)].Feed(held);
}

void InputSystem::TapKey(KeyCode key) {
    SetKey(key, true);
    SetKey(key, false);
}

void InputSystem::TapButton(std::string_view name) {
    // A source of its own, so a tap never releases a button something else holds.
    constexpr int kTapSource = -1;
    SetButton(name, true, kTapSource);
    SetButton(name, false, kTapSource);
}

void InputSystem::HoldButtonFor(std::string_view name, float seconds) {
    constexpr int kScriptSource = -2;
    // The press goes through SetButton, so an observer gets it as a Button feed ahead of the
    // HoldButton feed that carries the time.
    SetButton(name, true, kScriptSource);
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::HoldButton;
        feed.name = std::string(name);
        feed.seconds = seconds;
        observer_(feed);
    }
    timed_.push_back({std::string(name), false, 0, seconds});
}

void InputSystem::HoldAxisFor(std::string_view name, float value, float seconds) {
    SetAxisHeld(name, value);
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::HoldAxis;
        feed.name = std::string(name);
        feed.value = value;
        feed.seconds = seconds;
        observer_(feed);
    }
    timed_.push_back({std::string(name), true, value, seconds});
}

void InputSystem::Feed(const InputFeed& feed) {
    switch (feed.kind) {
        case InputFeed::Kind::AxisDelta:
            AddAxisDelta(feed.name, feed.value);
            break;
        case InputFeed::Kind::AxisHeld:
            SetAxisHeld(feed.name, feed.value);
            break;
        case InputFeed::Kind::Button:
            SetButton(feed.name, feed.held, feed.source);
            break;
        case InputFeed::Kind::Key:
            SetKey(feed.key, feed.held);
            break;
        case InputFeed::Kind::Pointer:
            SetPointerPosition(feed.pointer);
            break;
        // The press that starts a hold came as a call of its own; this is its timer.
        case InputFeed::Kind::HoldButton:
            timed_.push_back({feed.name, false, 0, feed.seconds});
            break;
        case InputFeed::Kind::HoldAxis:
            timed_.push_back({feed.name, true, feed.value, feed.seconds});
            break;
        case InputFeed::Kind::ReleaseAll:
            ReleaseAll();
            break;
    }
}

void InputSystem::ReleaseAll() {
    if (observer_) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::ReleaseAll;
        observer_(feed);
    }
    // Switches are fed "off" rather than reset, so whatever was held still reads up after the next
    // latch.
    for (auto& [name, b] : buttons_) {
        b.holders.clear();
        b.state.Feed(false);
    }
    for (auto& [name, a] : axes_) a.pending = a.held = 0;
    for (auto& k : keys_) k.Feed(false);
    // Without this, an old timer could later let go of a hold started after the reset.
    timed_.clear();
}

// Timers run before the latch, so a hold that ends here already reads as released in this frame.
void InputSystem::OnInput() {
    // Scripted holds end after their time in unscaled seconds, so they run the same at any time scale.
    if (!timed_.empty()) {
        const float dt = Time::UnscaledDeltaTime();
        for (std::size_t i = 0; i < timed_.size();) {
            Timed& t = timed_[i];
            // Tested before subtracting: 0.1 s at 0.05 s a frame is held for two frames and
            // released in the third. The small margin keeps a rounding remainder from adding a
            // frame.
            if (t.remaining > 1e-6f) {
                t.remaining -= dt;
                ++i;
                continue;
            }
            // Ending a hold uses the ordinary source methods, so an observer sees the release as
            // well.
            if (t.isAxis)
                SetAxisHeld(t.name, 0);
            else
                SetButton(t.name, false, -2);
            // Erased last, because t refers to this element; i stays, as the next timer moves into
            // its slot.
            timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& [name, b] : buttons_) b.state.Latch();
    for (auto& k : keys_) k.Latch();
    for (auto& [name, a] : axes_) {
        // With 0.2 pending and 0.5 held, this frame reads 0.7 and the next 0.5.
        a.value = a.pending + a.held;
        a.pending = 0;
    }
}

InputSystem& Input() { return Application::Current().GetSubsystem<InputSystem>(); }

}  // namespace ls

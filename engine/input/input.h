#pragma once
// The touch-control input layer: axes, buttons and keys by name, as the game reads them. It never
// reads a device itself; sources feed it: the window (mouse, touch and keyboard), the on-screen
// controls (virtual buttons, the swipe pad) and scripts (tests and scenarios).
//
// A frame sees the state fed before its input stage. A press and a release between two frames still
// show as down and up in the next one.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/core/text_hash.h"
#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace ls {

/// One call of a source method of the input layer, as a recording keeps it and a replay feeds it again.
struct InputFeed {
    enum class Kind : uint8_t { AxisDelta, AxisHeld, Button, Key, Pointer, HoldButton, HoldAxis, ReleaseAll };
    Kind kind = Kind::ReleaseAll;
    std::string name;  // the axis or button
    KeyCode key = KeyCode::None;
    float value = 0;     // the axis delta or value
    float seconds = 0;   // how long a hold lasts
    bool held = false;   // a button or key held or let go
    int source = 0;      // who holds a button
    Vec2 pointer{0, 0};  // pixels
};

class InputSystem final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Input; }
    // Queries for this frame.
    /// Sum of every source: deltas fed since the last frame ("Mouse X" in screen fractions, "Mouse
    /// ScrollWheel" in notches) plus held values ("Horizontal", "Vertical" in -1..1). 0 when unknown.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    /// The platform's back key (Escape on a desktop) went down in this frame.
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape); }
    /// Pointer position in window pixels, origin bottom-left.
    Vec2 pointerPosition() const { return pointer_; }

    // Sources.
    /// Adds to an axis for the next frame only (mouse motion, wheel, swipes).
    void AddAxisDelta(std::string_view name, float delta);
    /// Holds an axis at a value until set again (a virtual stick); 0 releases it.
    void SetAxisHeld(std::string_view name, float value);
    /// Holds or releases a named button ("Fire1", "Jump"). Several sources may hold one button: it is
    /// held while any of them holds it, counted by `source`.
    void SetButton(std::string_view name, bool held, int source = 0);
    void SetKey(KeyCode key, bool held);
    /// Press and release in one go (a tap), seen as down and up in the next frame.
    void TapKey(KeyCode key);
    void TapButton(std::string_view name);
    void SetPointerPosition(Vec2 pixels);

    // Scripts: held for a time (unscaled seconds), then released.
    void HoldButtonFor(std::string_view name, float seconds);
    void HoldAxisFor(std::string_view name, float value, float seconds);

    /// Forgets every held state (a new scene, the window losing focus).
    void ReleaseAll();

    // Recordings.
    /// Calls `observer` with every call of a source method above (a tap or a timed hold as the calls it
    /// makes: a tap is a press and a release); none once it is empty.
    void ObserveFeeds(std::function<void(const InputFeed&)> observer) { observer_ = std::move(observer); }
    /// Makes the call `feed` describes.
    void Feed(const InputFeed& feed);

    void OnInput() override;

  private:
    struct Switch {
        bool fed = false;  // state the sources ask for now
        bool pressedSince = false;
        bool releasedSince = false;
        bool held = false;  // this frame
        bool down = false;
        bool up = false;
        bool releaseOwed = false;  // a press that came and went is released in the frame after its own
        void Feed(bool on);
        void Latch();
    };
    struct Button {
        Switch state;
        std::vector<int> holders;  // sources holding it
    };
    struct Axis {
        float pending = 0;  // deltas for the next frame
        float held = 0;
        float value = 0;  // this frame
    };
    struct Timed {
        std::string name;
        bool isAxis;
        float value;
        float remaining;
    };

    TextMap<Button> buttons_;
    TextMap<Axis> axes_;
    std::array<Switch, kMaxKeyCode + 1> keys_{};
    std::vector<Timed> timed_;
    Vec2 pointer_{0, 0};
    std::function<void(const InputFeed&)> observer_;
};

/// The current application's input layer, for game code: `Input().GetButton("Fire1")`.
InputSystem& Input();

}  // namespace ls

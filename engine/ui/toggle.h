#pragma once
// On/off switches, alone or in a group of which at most one is on.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace ls {

class Graphic;
class ToggleGroup;

/// An on/off switch. A click flips it (within its group's rules), then reports the press. Content binds
/// either notification: onValueChanged runs on every real change of isOn, by code or by the player, with
/// the new state; onClick runs on every press by the player, after the value has changed, also when the
/// group kept it on.
class Toggle : public Selectable {
  public:
    /// Selectable's fields and "isOn", "group", "graphic", "onValueChanged", "onClick"; operation "SetIsOn"
    /// (bool).
    void Describe(Schema& s);
    /// Shows or hides the check mark for the authored state.
    void OnCreate();
    /// Joins its group.
    void OnEnable();
    /// Leaves it.
    void OnDisable();

    bool isOn() const { return isOn_; }
    /// Changes the state and notifies when it changes. Switching on turns the group's other toggles off
    /// (each notified). Switching off the only toggle on in a group that does not allow that is refused.
    void SetIsOn(bool on);
    /// The same without notifying this toggle's listeners (the others of its group are still notified).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    /// Leaves the old group and joins `group` (nullptr: none).
    void SetGroup(ToggleGroup* group);

    /// The check mark: enabled exactly while the toggle is on (optional).
    Handle<Graphic> graphic;

    /// Authored bindings, given the new state; called on every change before `valueChanged`.
    EventList onValueChanged;
    /// For code: the new state, on every change.
    Event<bool> valueChanged;
    /// Authored bindings called on every press by the player, before `clicked`.
    EventList onClick;
    /// For code: every press by the player.
    Event<> clicked;

  private:
    void OnPointerClick(const PointerEvent& event) override;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

/// A group of toggles of which at most one is on: switching one on switches the others off. Unless
/// allowSwitchOff is set, the one that is on cannot be switched off (only replaced). Only toggles that
/// are active and enabled count as members.
class ToggleGroup : public Component {
  public:
    /// Field "allowSwitchOff"; operation "SetAllTogglesOff".
    void Describe(Schema& s);

    /// The player (and code) may switch the last toggle on off, leaving none on.
    bool allowSwitchOff = false;

    /// True when a member is on.
    bool AnyTogglesOn() const;
    /// The first member that is on, or nullptr.
    Toggle* ActiveToggle() const;
    /// Switches every member off, whatever allowSwitchOff says, notifying each that changes.
    void SetAllTogglesOff();

  private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    bool OtherOn(const Toggle& toggle) const;
    void TurnOthersOff(const Toggle& on);

    std::vector<Handle<Toggle>> members_;
    bool forcingOff_ = false;
};

}  // namespace ls

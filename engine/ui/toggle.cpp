/*
 * Flips on/off switches and keeps the rules of their groups. Every change of state goes through
 * Toggle::Set, which asks the group whether switching off is allowed and has it switch the others
 * off after switching on. The group does that through the members' own SetIsOn, so the two classes
 * call each other. Toggles join members_ when enabled and leave it when disabled.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphics.h"

namespace ls {

void Toggle::Describe(Schema& s) {
    DescribeSelectable(s);
    s.Field("isOn", isOn_).Field("group", group_).Field("graphic", graphic);
    s.Field("onValueChanged", onValueChanged).Field("onClick", onClick);
    s.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnCreate() { ShowState(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->Add(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Remove(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // An inactive toggle is not a member, so it changes without regard to its group.
    ToggleGroup* g = isActiveAndEnabled() ? group_.Get() : nullptr;
    // The last one on stays on; only switching another on replaces it.
    if (g && !on && !g->allowSwitchOff && !g->forcingOff_ && !g->OtherOn(*this)) return;
    // Stored before TurnOthersOff: each other toggle then finds this one on through OtherOn and
    // may switch off. The others' listeners run before this toggle's own.
    isOn_ = on;
    ShowState();
    if (g && on) g->TurnOthersOff(*this);
    if (!notify) return;
    InvokeWithValue(onValueChanged, isOn_);
    valueChanged.Raise(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.Get()) return;
    // An inactive toggle has already left members_ in OnDisable; it only stores the new group,
    // which OnEnable joins.
    if (ToggleGroup* old = group_.Get(); old && isActiveAndEnabled()) old->Remove(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Add(*this);
        if (isOn_) group->TurnOthersOff(*this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    SetIsOn(!isOn_);
    onClick.Invoke();
    clicked.Raise();
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

void ToggleGroup::Describe(Schema& s) {
    s.Field("allowSwitchOff", allowSwitchOff);
    s.Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& member : members_)
        if (Toggle* t = member.Get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Lifts the refusal in Toggle::Set, which would otherwise keep the last toggle on.
    forcingOff_ = true;
    // A copy: a notified toggle may leave the group.
    const std::vector<Handle<Toggle>> now = members_;
    for (auto& member : now)
        if (Toggle* t = member.Get()) t->SetIsOn(false);
    forcingOff_ = false;
}

void ToggleGroup::Add(Toggle& toggle) {
    // Keeps members_ free of duplicates if a toggle is added twice.
    if (std::find(members_.begin(), members_.end(), Handle<Toggle>(&toggle)) == members_.end())
        members_.push_back(&toggle);
}

void ToggleGroup::Remove(const Toggle& toggle) {
    // Also sweeps out handles whose toggle no longer exists.
    std::erase_if(members_, [&](const Handle<Toggle>& h) { return h.id() == toggle.id() || !h; });
}

bool ToggleGroup::OtherOn(const Toggle& toggle) const {
    for (auto& member : members_)
        if (Toggle* t = member.Get(); t && t != &toggle && t->isOn()) return true;
    return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    // Copied because SetIsOn notifies listeners, which may change members_ during the loop.
    const std::vector<Handle<Toggle>> now = members_;
    for (auto& member : now)
        if (Toggle* t = member.Get(); t && t != &on) t->SetIsOn(false);
}

}  // namespace ls

/*
 * Holds the state and tint shared by pressable widgets, and passes a widget's value to its
 * authored bindings. Each change of state ends in ApplyTint, which derives the colour afresh from
 * interactable_ and pressed_. InvokeWithValue looks up what argument each bound operation takes,
 * converts the value if it can, and then calls the operation.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/scalar.h"
#include "engine/ui/graphics.h"

namespace ls {

void Selectable::DescribeSelectable(Schema& s) {
    s.Field("interactable", interactable_).Field("targetGraphic", targetGraphic);
    s.Field("normalColor", normalColor)
        .Field("pressedColor", pressedColor)
        .Field("disabledColor", disabledColor);
    s.Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    // ApplyTint would choose one of the three state colours, so the default colour is written
    // directly.
    if (Graphic* g = targetGraphic.Get()) g->tint_ = Color{};
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // While the widget is inactive only the flags change; OnEnable applies the matching tint
    // later.
    if (!isActiveAndEnabled()) return;
    // The graphic found here is stored in targetGraphic, so later changes of state use the same
    // one.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Not interactable wins over pressed, so a widget switched off while held shows disabledColor.
    g->tint_ = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}

namespace {
// The kind of argument the operation a binding names takes, found as CallOperation finds its receiver.
ArgKind OperationArgument(GameObject& target, const EventBinding& binding) {
    // SetActive belongs to the object itself, not to a component, so it is matched before the
    // component search.
    if (binding.operation == "SetActive" && (binding.component.empty() || binding.component == "GameObject"))
        return ArgKind::Bool;
    for (auto& c : target.components()) {
        if (c->pendingDestroy()) continue;
        if (!binding.component.empty() && c->type().name != binding.component) continue;
        // The first matching component that has the operation decides; later ones are not looked
        // at.
        if (const OperationInfo* op = c->type().layout->FindOperation(binding.operation)) return op->arg();
    }
    return ArgKind::None;
}

Argument ArgumentFor(GameObject& target, const EventBinding& binding, const Argument& value) {
    const ArgKind wanted = OperationArgument(target, binding);
    if (wanted == KindOf(value)) return value;
    // The one conversion made: a float 2.6 reaches an int operation as 3. Other mismatches give an
    // empty argument.
    if (wanted == ArgKind::Int)
        if (const float* f = std::get_if<float>(&value)) return static_cast<int32_t>(RoundToInt(*f));
    return {};
}
}  // namespace

void InvokeWithValue(const EventList& list, const Argument& value) {
    // A copy: a call may change the list it was raised from.
    const std::vector<EventBinding> now = list.bindings;
    for (const EventBinding& b : now) {
        // Resolved at each binding's turn, so a target destroyed by an earlier call is logged and
        // skipped while the rest still run.
        GameObject* target = b.target.Get();
        if (!target) {
            Log("an event binding to \"{}\" has no target (it was destroyed or never set)", b.operation);
            continue;
        }
        // Authored arguments win; without any, the widget's value goes to the operation.
        if (!b.arguments.empty())
            CallOperation(*target, b.component, b.operation, b.arguments);
        else
            CallOperation(*target, b.component, b.operation, ArgumentFor(*target, b, value));
    }
}

}  // namespace ls

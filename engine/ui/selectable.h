#pragma once
// The common part of the widgets the player presses: buttons, sliders, toggles, inputs and the touch
// controls. UiSystem hands them pointer events; a widget that is not interactable gets none.

#include "engine/core/argument.h"
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/math/types.h"

namespace ls {

class Graphic;

/// One pointer event as a widget sees it. Positions are screen pixels from the bottom left, y up.
struct PointerEvent {
    /// Where the pointer is now.
    Vec2 position{0.0f, 0.0f};
    /// Movement since the last event of this pointer (zero for a press).
    Vec2 delta{0.0f, 0.0f};
    /// Where this pointer went down.
    Vec2 pressPosition{0.0f, 0.0f};
    /// Which finger (0 for the mouse or the first touch).
    int pointer = 0;
};

/// A widget that takes pointer presses. While it is not interactable it ignores every press, drag and
/// click, but still hides what lies below it from the pointer. Its target graphic is tinted for its
/// state: normalColor, pressedColor while held down, disabledColor while not interactable.
class Selectable : public Component {
  public:
    /// Tints its graphic for its state.
    void OnEnable();
    /// Lets go of a press in progress and takes the tint off its graphic.
    void OnDisable();

    bool interactable() const { return interactable_; }
    /// Switching it off ends nothing in progress: a press already down is released as usual, without a
    /// click.
    void SetInteractable(bool interactable);
    /// Interactable, enabled and on an active object: what pointer events need.
    bool IsInteractable() const;
    /// A pointer went down on it and has not come up yet.
    bool pressed() const { return pressed_; }

    /// The graphic tinted for the widget's state. When none is authored, the first graphic on the widget's
    /// own object is taken at the next change of state.
    Handle<Graphic> targetGraphic;
    /// The tints of the three states, multiplied into the target graphic's colour.
    Color normalColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  protected:
    Selectable() = default;
    /// Fields "interactable", "targetGraphic", "normalColor", "pressedColor", "disabledColor"; operation
    /// "SetInteractable" (bool).
    void DescribeSelectable(Schema& s);

    // Pointer events. Press, drag and click come only while IsInteractable(); the release comes to every
    // widget that had the press, interactable or not. A click is a press and a release on the same widget.
    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    virtual void OnPointerDrag(const PointerEvent& event) { (void)event; }
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }

  private:
    friend class UiSystem;
    void SetPressed(bool pressed);
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
};

/// Calls every binding of `list` in order like EventList::Invoke, handing `value` to each operation
/// that takes that kind of argument (a float also reaches an int operation, rounded). A binding with an
/// argument of its own keeps it; an operation that takes another kind, or none, is called without one.
void InvokeWithValue(const EventList& list, const Argument& value);

}  // namespace ls

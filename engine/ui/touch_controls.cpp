#include "engine/ui/touch_controls.h"

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace ls {

void TouchButton::Describe(Schema& s) {
    DescribeSelectable(s);
    s.Field("buttonName", buttonName).Field("key", key);
}

void TouchButton::OnDisable() {
    if (pressed()) Hold(false);
    Selectable::OnDisable();
}

void TouchButton::OnPointerDown(const PointerEvent&) { Hold(true); }

void TouchButton::OnPointerUp(const PointerEvent&) { Hold(false); }

void TouchButton::Hold(bool held) {
    InputSystem& input = Input();
    if (!buttonName.empty()) input.SetButton(buttonName, held, Source());
    if (key != 0) input.SetKey(static_cast<KeyCode>(key), held);
}

// Each on-screen button holds as a source of its own, so two of them (or a finger and the mouse) never
// release each other's hold on the same name.
int TouchButton::Source() const { return 1000 + static_cast<int>(id().index); }

void TouchPad::Describe(Schema& s) {
    DescribeSelectable(s);
    s.Field("xAxis", xAxis).Field("yAxis", yAxis).Field("sensitivity", sensitivity);
}

void TouchPad::OnPointerDrag(const PointerEvent& event) {
    const UiSystem& ui = Ui();
    InputSystem& input = Input();
    // Both in fractions of the screen's width: a pixel turns the look as far up as sideways.
    const float width = static_cast<float>(ui.screenWidth());
    input.AddAxisDelta(xAxis, event.delta.x / width * sensitivity);
    input.AddAxisDelta(yAxis, event.delta.y / width * sensitivity);
}

}  // namespace ls

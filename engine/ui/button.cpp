/*
 * Runs the authored bindings of a click before raising the event for code.
 */
#include "engine/ui/button.h"

namespace ls {

void Button::Describe(Schema& s) {
    DescribeSelectable(s);
    s.Field("onClick", onClick);
}

void Button::OnPointerClick(const PointerEvent&) {
    onClick.Invoke();
    clicked.Raise();
}

}  // namespace ls

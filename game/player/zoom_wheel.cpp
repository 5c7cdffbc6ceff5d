#include "game/player/zoom_wheel.h"

#include "engine/core/schema.h"
#include "engine/input/input.h"

namespace game {

void ZoomWheel::Describe(ls::Schema& s) { s.Field("slider", slider).Field("notchStep", notchStep); }

void ZoomWheel::OnCreate() {
    if (!slider) slider = GetComponent<ls::Slider>();
}

void ZoomWheel::OnUpdate() {
    const float notches = ls::Input().GetAxis("Mouse ScrollWheel");
    if (notches == 0.0f || !slider || !slider->interactable()) return;
    // The value is a field of view: forward (spreading the fingers) narrows it.
    const float range = slider->maxValue() - slider->minValue();
    slider->SetValue(slider->value() - notches * notchStep * range);
}

}  // namespace game

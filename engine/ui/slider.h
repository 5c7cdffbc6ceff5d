#pragma once
// A slider: a value between a minimum and a maximum, set by code or by dragging along it.

#include <span>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"

namespace ls {

class RectTransform;

/// Which end of the slider is its minimum.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline std::span<const EnumName<SliderDirection>> EnumNames(SliderDirection) {
    static constexpr EnumName<SliderDirection> names[] = {{"LeftToRight", SliderDirection::LeftToRight},
                                                          {"RightToLeft", SliderDirection::RightToLeft},
                                                          {"BottomToTop", SliderDirection::BottomToTop},
                                                          {"TopToBottom", SliderDirection::TopToBottom}};
    return names;
}

/// A value kept within [minValue, maxValue] (whole numbers only when wholeNumbers is set). Every real
/// change, made by code or by the player dragging, notifies once: the authored onValueChanged bindings
/// (given the new value), then `valueChanged`. Setting the value it already has notifies nothing.
///
/// Dragging maps the pointer along the fill's parent rectangle when a fill is set, else along the
/// slider's own rectangle. The fill and the handle are laid out by their anchors to show the value.
class Slider : public Selectable {
  public:
    /// Selectable's fields and "minValue", "maxValue", "wholeNumbers", "value", "direction", "fillRect",
    /// "handleRect", "onValueChanged"; operations "SetValue", "SetMinValue", "SetMaxValue" (float).
    void Describe(Schema& s);
    /// Brings the authored value into range (without notifying) and places the fill and handle.
    void OnCreate();

    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers, halves to even) and notifies when the value changes. NaN is
    /// ignored.
    void SetValue(float value);
    /// The same without notifying anyone.
    void SetValueWithoutNotify(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Change an end of the range (rounded for whole numbers); a value now outside it is brought in and
    /// notified. With min > max the value sits at max.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Rounds the ends and the value (notifying a change) when switched on.
    void SetWholeNumbers(bool whole);
    /// Where the value lies in the range, 0 at minValue to 1 at maxValue; 0 for an empty range.
    float normalizedValue() const;
    /// Sets the value at `fraction` (clamped to 0..1) of the range, notifying a change.
    void SetNormalizedValue(float fraction);

    /// Which way the value grows on the screen.
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the minimum end to the value (optional).
    Handle<RectTransform> fillRect;
    /// Placed at the value (optional).
    Handle<RectTransform> handleRect;

    /// Authored bindings, given the new value; called on every change before `valueChanged`.
    EventList onValueChanged;
    /// For code: the new value, on every change.
    Event<float> valueChanged;

  private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void DragTo(Vec2 position);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace ls

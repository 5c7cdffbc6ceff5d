/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Code
 * and dragging both end in Set, which constrains the value, stores it, updates the visuals and
 * then notifies. A drag is first turned into a fraction of the track, then into a value by
 * SetNormalizedValue. Changes to the range redraw first and then pass the current value through
 * Set again.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/ui/rect_transform.h"

namespace ls {

void Slider::Describe(Schema& s) {
    DescribeSelectable(s);
    s.Field("minValue", minValue_).Field("maxValue", maxValue_).Field("wholeNumbers", wholeNumbers_);
    s.Field("value", value_)
        .Field("direction", direction)
        .Field("fillRect", fillRect)
        .Field("handleRect", handleRect);
    s.Field("onValueChanged", onValueChanged);
    s.Operation("SetValue", &Slider::SetValue);
    s.Operation("SetMinValue", &Slider::SetMinValue);
    s.Operation("SetMaxValue", &Slider::SetMaxValue);
}

void Slider::OnCreate() {
    // The ends are rounded before the value is constrained, since Constrain relies on whole ends.
    // Assigning value_ directly keeps creation silent.
    if (wholeNumbers_) {
        minValue_ = Round(minValue_);
        maxValue_ = Round(maxValue_);
    }
    value_ = Constrain(value_);
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    float v = Clamp(value, minValue_, maxValue_);
    // Rounding after the clamp cannot leave the range because the ends are whole too: in 0 to 10,
    // 12.6 gives 10 and 2.5 gives 2.
    return wholeNumbers_ ? Round(v) : v;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    const float v = Constrain(value);
    // Compared after constraining, so with whole numbers a drag from 3.2 to 3.4 stays at 3 and
    // notifies nothing.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (!notify) return;
    InvokeWithValue(onValueChanged, value_);
    valueChanged.Raise(value_);
}

void Slider::SetMinValue(float min) {
    if (std::isnan(min)) return;
    minValue_ = wholeNumbers_ ? Round(min) : min;
    // Needed even when the value stays, because Set then returns early: with value 5 in 0 to 10,
    // raising the minimum to 4 moves the fill from 0.5 to 1/6.
    UpdateVisuals();
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max)) return;
    maxValue_ = wholeNumbers_ ? Round(max) : max;
    UpdateVisuals();
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    // Switching whole numbers off leaves the ends and the value as they were rounded.
    if (whole) {
        minValue_ = Round(minValue_);
        maxValue_ = Round(maxValue_);
    }
    UpdateVisuals();
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero in the interpolation.
    if (Approximately(minValue_, maxValue_)) return 0.0f;
    return InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    SetValue(LerpUnclamped(minValue_, maxValue_, Clamp01(fraction)));
}

void Slider::OnPointerDown(const PointerEvent& event) { DragTo(event.position); }

void Slider::OnPointerDrag(const PointerEvent& event) { DragTo(event.position); }

void Slider::DragTo(Vec2 position) {
    // The fill is laid out inside its parent, so that parent is the track the value runs along.
    const RectTransform* track = nullptr;
    // The fill's own rectangle changes with the value, so measuring against it would shift the
    // scale during a drag.
    if (const RectTransform* fill = fillRect.Get(); fill && fill->transform().parent())
        track = fill->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Rect area = track->screenRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? area.width : area.height;
    if (length <= 0.0f) return;
    float fraction = horizontal ? (position.x - area.x) / length : (position.y - area.y) / length;
    // On a right-to-left track at x 100 with width 200, a pointer at x 150 gives 0.25, flipped to
    // 0.75. A pointer beyond the track is clamped by SetNormalizedValue.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        fraction = 1.0f - fraction;
    SetNormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // The fill grows from the minimum end: at n = 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed. Only anchors are written, so authored offsets and sizes stay in effect.
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
        fill->anchorMin[1 - axis] = 0.0f;
        fill->anchorMax[1 - axis] = 1.0f;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
        // Across the sliding axis the handle spans the whole parent.
        handle->anchorMin[1 - axis] = 0.0f;
        handle->anchorMax[1 - axis] = 1.0f;
    }
}

}  // namespace ls

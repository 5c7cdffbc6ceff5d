#pragma once
// Rectangle layout of UI objects: each rectangle is placed inside its parent's by anchors, a pivot, an
// offset and a size, all in reference pixels of its canvas.

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/ui/ui_types.h"

namespace ls {

/// The place of a UI object inside its parent's rectangle. Anchors are fractions of the parent's
/// rectangle ((0, 0) its lower left corner, (1, 1) its upper right); when both anchors of an axis are
/// equal the size on that axis is sizeDelta, otherwise the anchors' span plus sizeDelta (so a negative
/// sizeDelta insets the rectangle). anchoredPosition moves the pivot from the point the pivot picks
/// between the anchors. Lengths are in reference pixels of the canvas; y grows upwards.
///
/// The parent's rectangle is the parent object's RectTransform, or the screen for a root canvas and for
/// an object whose parent has none. Rotation and scale of the object's Transform are not applied.
class RectTransform : public Component {
  public:
    /// Fields "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta".
    void Describe(Schema& s);

    /// Lower left anchor as a fraction of the parent's rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    /// Upper right anchor as a fraction of the parent's rectangle.
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that anchoredPosition places, as a fraction of its own size.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from its anchor point, in reference pixels.
    Vec2 anchoredPosition{0.0f, 0.0f};
    /// Size beyond the span of the anchors, in reference pixels.
    Vec2 sizeDelta{100.0f, 100.0f};

    /// Where the rectangle lies on the screen now, in pixels from the bottom left corner, y up. Computed
    /// afresh from the hierarchy on every call (no caching to go stale).
    Rect screenRect() const;
    /// The rectangle this one makes inside `parent` (pixels) at `scale` screen pixels per reference pixel.
    Rect LayoutIn(const Rect& parent, float scale) const;

    /// Stretches over the whole parent rectangle (anchors (0, 0)-(1, 1), no offsets).
    void Stretch();
    /// Moves the rectangle (by its anchoredPosition) so that its middle is at `screenPoint`, in pixels
    /// from the bottom left of the screen: a widget placed beside another wherever the layout put that.
    void MoveCenterTo(Vec2 screenPoint);

  private:
    Rect ScreenRectAt(float scale) const;
};

}  // namespace ls

#pragma once
// The root of a screen of UI: everything under a Canvas is laid out on the screen and drawn over the 3D
// view, scaled from the resolution the screens were authored at.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace ls {

/// Lays its descendants out over the whole screen. Sizes and positions under it are authored in
/// reference pixels (1920 × 1080 by default) and scaled to the real screen by scaleFactor(). Canvases draw
/// in sortOrder, ties in hierarchy order, later ones on top. A Canvas below another Canvas is only a
/// rectangle of the outer one (its sortOrder is ignored) unless it overrides the sorting: then it and
/// what is under it draw in its own sortOrder (laid out where the outer canvas puts it), so that part
/// of a screen can draw under another canvas (the scope's mask under a level's health bars).
class Canvas : public Component {
  public:
    /// Fields "referenceResolution", "matchWidthOrHeight", "sortOrder", "overrideSorting".
    void Describe(Schema& s);
    /// Joins the UiSystem's list of canvases.
    void OnEnable();
    /// Leaves it.
    void OnDisable();

    /// The screen size the content was authored for, in reference pixels. Values below 1 count as 1.
    Vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 scales with the screen's width alone, 1 with its height alone; between, a geometric blend of the
    /// two (0.5 keeps the layout's proportions on both wide and tall screens).
    float matchWidthOrHeight = 0.5f;
    /// Higher draws later (on top) and is hit first.
    int32_t sortOrder = 0;
    /// Below another Canvas: draws in its own sortOrder rather than as part of the outer one.
    bool overrideSorting = false;

    /// Screen pixels per reference pixel for the current screen size (UiSystem::SetScreenSize).
    float scaleFactor() const;
    /// True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
    /// True when it draws in its own sortOrder: a root canvas, or one that overrides the sorting.
    bool isSorted() const { return overrideSorting || isRootCanvas(); }
};

/// The top-most Canvas at or above `object`, or nullptr.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace ls

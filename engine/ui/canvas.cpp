/*
 * Keeps a canvas listed with the UiSystem while enabled, and answers questions of scale and
 * nesting. Both are worked out afresh on each call from the screen size and the parent chain, so
 * resizing or reparenting leaves nothing stale here.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/ui/ui_system.h"

namespace ls {

void Canvas::Describe(Schema& s) {
    s.Field("referenceResolution", referenceResolution)
        .Field("matchWidthOrHeight", matchWidthOrHeight)
        .Field("sortOrder", sortOrder)
        .Field("overrideSorting", overrideSorting);
}

void Canvas::OnEnable() { Ui().AddCanvas(*this); }

void Canvas::OnDisable() { Ui().RemoveCanvas(*this); }

float Canvas::scaleFactor() const {
    const UiSystem& ui = Ui();
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1 for a match of 0.5.
    float byWidth = std::log2(static_cast<float>(ui.screenWidth()) / std::max(referenceResolution.x, 1.0f));
    float byHeight = std::log2(static_cast<float>(ui.screenHeight()) / std::max(referenceResolution.y, 1.0f));
    // On a 3840 × 1080 screen with the default reference and match, the logarithms 1 and 0 blend
    // to 0.5, giving a scale of about 1.41.
    return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = gameObject().transform().parent();
    // Searching from the parent keeps this canvas from counting as its own ancestor.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Doesn't stop at the first Canvas: each one higher up overwrites `root`, so the outermost
    // wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace ls

/*
 * Computes where a UI object lies on the screen from its anchors, pivot, offset and size.
 * ScreenRectAt climbs the parents until it meets a root canvas or an object without a parent
 * rectangle, then applies LayoutIn on the way back down, using one scale for the whole chain.
 * MoveCenterTo works backwards from that result to a new anchoredPosition.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace ls {

void RectTransform::Describe(Schema& s) {
    s.Field("anchorMin", anchorMin)
        .Field("anchorMax", anchorMax)
        .Field("pivot", pivot)
        .Field("anchoredPosition", anchoredPosition)
        .Field("sizeDelta", sizeDelta);
}

Rect RectTransform::LayoutIn(const Rect& parent, float scale) const {
    const Vec2 origin(parent.x, parent.y);
    const Vec2 parentSize(parent.width, parent.height);
    const Vec2 low = origin + anchorMin * parentSize;
    const Vec2 high = origin + anchorMax * parentSize;
    const Vec2 size = high - low + sizeDelta * scale;
    // On one axis with a parent 800 wide from 0, anchors and pivot 0.5, offset 10, sizeDelta 100
    // and scale 2: size is 200, pivotAt 420 and corner 320.
    const Vec2 pivotAt = low + (high - low) * pivot + anchoredPosition * scale;
    const Vec2 corner = pivotAt - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    const Canvas* root = RootCanvasOf(gameObject());
    return ScreenRectAt(root ? root->scaleFactor() : 1.0f);
}

Rect RectTransform::ScreenRectAt(float scale) const {
    const GameObject& object = gameObject();
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return Ui().screenRect();
    const Transform* parent = object.transform().parent();
    const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    return LayoutIn(parentRect ? parentRect->ScreenRectAt(scale) : Ui().screenRect(), scale);
}

void RectTransform::MoveCenterTo(Vec2 screenPoint) {
    const Canvas* root = RootCanvasOf(gameObject());
    const float scale = root ? root->scaleFactor() : 1.0f;
    // LayoutIn multiplies anchoredPosition by the scale, so the screen distance is divided by it
    // first.
    anchoredPosition += (screenPoint - ScreenRectAt(scale).center()) / scale;
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

}  // namespace ls

/*
 * Describes labels and images to the schema, mixes their drawn colour and keeps an image's fill
 * amount in range.
 */
#include "engine/ui/graphics.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace ls {

Color Graphic::drawColor() const {
    // Alpha 0.5 under a tint of 0.5 draws at 0.25; `color` itself stays as authored.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::DescribeGraphic(Schema& s) { s.Field("color", color).Field("raycastTarget", raycastTarget); }

void Text::Describe(Schema& s) {
    s.Field("text", text).Field("fontSize", fontSize).Field("alignment", alignment).Field("wrap", wrap);
    s.Field("bold", bold).Field("shrinkToFit", shrinkToFit);
    DescribeGraphic(s);
    s.Operation("SetText", &Text::SetText);
}

void UiImage::Describe(Schema& s) {
    s.Field("sprite", sprite).Field("fillMethod", fillMethod).Field("fillOrigin", fillOrigin);
    s.Field("fillClockwise", fillClockwise).Field("fillAmount", fillAmount_);
    DescribeGraphic(s);
    s.Operation("SetFillAmount", &UiImage::SetFillAmount);
}

// The schema field binds fillAmount_ directly, bypassing the setter, so an authored 1.5 becomes 1
// here.
void UiImage::OnCreate() { SetFillAmount(fillAmount_); }

void UiImage::SetFillAmount(float amount) {
    // Returns before the assignment, so the previous amount stays.
    if (std::isnan(amount)) return;
    fillAmount_ = Clamp01(amount);
}

}  // namespace ls

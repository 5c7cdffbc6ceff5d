/*
 * Centres a texture on the screen in the GUI pass and draws it slightly see-through.
 */
#include "game/player/cross_hair.h"

#include "engine/core/schema.h"
#include "engine/ui/gui.h"

namespace game {

void CrossHair::Describe(ls::Schema& s) { s.Field("CrosshairImg", CrosshairImg); }

void DrawCentredCrosshair(std::string_view texture, ls::Color tint) {
    const ls::Vec2 size = ls::Gui::TextureSize(texture);
    // A 64-pixel texture on a 1920-pixel screen starts at x = 928; one wider than the screen
    // starts at a negative x and stays centred.
    const float x = (static_cast<float>(ls::Gui::ScreenWidth()) - size.x) / 2.0f;
    const float y = (static_cast<float>(ls::Gui::ScreenHeight()) - size.y) / 2.0f;
    ls::Gui::SetColor(tint);
    ls::Gui::DrawTexture(ls::Rect{x, y, size.x, size.y}, texture);
    ls::Gui::SetColor(ls::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void CrossHair::OnGui() {
    if (!CrosshairImg.empty()) DrawCentredCrosshair(CrosshairImg, ls::Color{1.0f, 1.0f, 1.0f, 0.8f});
}

}  // namespace game

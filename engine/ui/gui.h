#pragma once
// The immediate-mode GUI: components draw labels and textures from their OnGui hook, every frame
// afresh. Calls are collected into UiSystem::guiCommands(), which the renderer draws after the OnGui
// stage, over the canvases. Calls made outside OnGui are dropped when the next GUI stage starts.
//
// Rectangles here are screen pixels from the top left corner, y growing downwards.

#include <string>
#include <string_view>

#include "engine/math/types.h"
#include "engine/ui/ui_types.h"

namespace ls {

/// How a GUI label is set.
struct GuiStyle {
    /// Em size in screen pixels.
    float fontSize = 14.0f;
    /// Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Channels may exceed 1 (the renderer saturates them).
    Color textColor;
    /// Break lines at spaces to fit the rectangle's width.
    bool wrap = false;
};

/// A label (text) or a texture (picture).
enum class GuiCommandKind { Label, Texture };

/// One thing to draw, in call order.
struct GuiCommand {
    /// What to draw.
    GuiCommandKind kind = GuiCommandKind::Label;
    /// Screen pixels, top left based, y down.
    Rect rect;
    /// Label: the style's colour × the GUI colour. Texture: the GUI colour.
    Color color;
    /// Label: the text (UTF-8). Texture: the texture's name, a path under content/ without extension.
    std::string text;
    /// Label only: em size in screen pixels, placement and line breaking, as in GuiStyle.
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
};

namespace Gui {

/// Draws `text` in `rect` as `style` says.
void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
/// Draws the named texture stretched over `rect`, tinted by the GUI colour.
void DrawTexture(const Rect& rect, std::string_view texture);
/// The tint of later labels and textures in this frame; white at the start of every GUI stage.
void SetColor(Color color);
Color CurrentColor();
/// The screen's size in pixels.
int ScreenWidth();
int ScreenHeight();
/// The named texture's size in pixels, as the renderer reports it (UiSystem::SetTextureSizeQuery);
/// (0, 0) when it is unknown or nothing draws.
Vec2 TextureSize(std::string_view texture);

}  // namespace Gui

}  // namespace ls

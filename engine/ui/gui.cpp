/*
 * Turns immediate GUI calls into commands taken from the UiSystem, which also holds the colour
 * they share. Each command copies that colour when issued, so SetColor affects only later calls.
 */
#include "engine/ui/gui.h"

#include "engine/ui/ui_system.h"

namespace ls::Gui {

namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    UiSystem& ui = Ui();
    GuiCommand& c = ui.NextGuiCommand();
    c.kind = GuiCommandKind::Label;
    c.rect = rect;
    // A style alpha of 0.8 under a GUI alpha of 0.5 is stored as 0.4.
    c.color = Times(style.textColor, ui.guiColor_);
    c.text.assign(text);
    c.fontSize = style.fontSize;
    c.alignment = style.alignment;
    c.wrap = style.wrap;
}

void DrawTexture(const Rect& rect, std::string_view texture) {
    UiSystem& ui = Ui();
    GuiCommand& c = ui.NextGuiCommand();
    c.kind = GuiCommandKind::Texture;
    c.rect = rect;
    c.color = ui.guiColor_;
    // The texture's name travels in the text field; the font size, alignment and wrap below get
    // fixed values, so they don't depend on what the command held before.
    c.text.assign(texture);
    c.fontSize = 0;
    c.alignment = TextAnchor::UpperLeft;
    c.wrap = false;
}

void SetColor(Color color) { Ui().guiColor_ = color; }

Color CurrentColor() { return Ui().guiColor_; }

int ScreenWidth() { return Ui().screenWidth(); }

int ScreenHeight() { return Ui().screenHeight(); }

Vec2 TextureSize(std::string_view texture) {
    const UiSystem& ui = Ui();
    // Without a size callback the result is zero, so check before dividing by it.
    return ui.textureSize_ ? ui.textureSize_(texture) : Vec2(0.0f, 0.0f);
}

}  // namespace ls::Gui

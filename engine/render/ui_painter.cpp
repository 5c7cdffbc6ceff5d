/*
 * Walks the UI's draw list in order, so later items land on top, then does the same for the
 * immediate-mode GUI commands. Widget text goes through a cache that lays it out again only when
 * an input differs; GUI text is laid out afresh for each command. The frame counter ties this
 * together: Paint advances it first, Layout stamps entries with it, and the sweep between the two
 * passes drops entries with an older stamp.
 */
#include "engine/render/ui_painter.h"

#include <cmath>

#include "engine/render/render_system.h"

namespace ls {

namespace {

TextStyle StyleFor(float fontSize, TextAnchor anchor, bool wrap) {
    static constexpr TextAlign kColumns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    static constexpr TextVerticalAlign kRows[] = {TextVerticalAlign::Top, TextVerticalAlign::Middle,
                                                  TextVerticalAlign::Bottom};
    // TextAnchor lists three rows (upper, middle, lower) of three columns (left, centre, right).
    const int index = static_cast<int>(anchor);
    TextStyle style;
    style.size = fontSize;
    // Anchor value 5 gives column 5 % 3 = 2 (right) and row 5 / 3 = 1 (middle).
    style.align = kColumns[index % 3];
    style.verticalAlign = kRows[index / 3 % 3];
    style.wrap = wrap;
    return style;
}

// Decides whether a cached layout still holds, so a TextStyle field that affects layout must be
// compared here.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.align == b.align && a.verticalAlign == b.verticalAlign && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing;
}

FillMethod ToFill(ImageFillMethod method) {
    switch (method) {
        case ImageFillMethod::Vertical:
            return FillMethod::Vertical;
        case ImageFillMethod::Radial360:
            return FillMethod::Radial360;
        // None also lands here, but Paint draws such images whole without calling this.
        default:
            return FillMethod::Horizontal;
    }
}

}  // namespace

const TextLayout& UiPainter::Layout(uint64_t key, Font& font, bool bold, bool fit, const TextStyle& style,
                                    std::string_view text, const Rect& box) {
    CachedText& cached = texts[key];
    // A zero lastFrame marks an entry just made by the lookup, since Paint has already raised
    // frame to at least 1. Without that test, input equal to the defaults would never be laid out.
    if (cached.lastFrame == 0 || cached.text != text || !SameStyle(cached.style, style) ||
        !(cached.box == box) || cached.bold != bold || cached.fit != fit) {
        cached.text.assign(text);
        cached.style = style;
        cached.box = box;
        cached.bold = bold;
        cached.fit = fit;
        if (fit)
            LayoutTextToFit(font, style, text, box, style.size * 0.5f, cached.layout);
        else
            LayoutText(font, style, text, box, cached.layout);
    }
    // Stamped on a cache hit too, or the sweep would drop unchanged texts.
    cached.lastFrame = frame;
    return cached.layout;
}

void UiPainter::Paint(UiSystem& ui, UiBatch& batch, RenderSystem& render, float blinkTime) {
    ++frame;
    for (const UiDrawItem& item : ui.CollectDrawList()) {
        const Rect& rect = item.rect;
        if (item.kind == UiDrawKind::Image) {
            const Texture* texture = render.FindTexture(item.sprite);
            if (item.fillMethod == ImageFillMethod::None)
                batch.DrawRect(rect, item.color, texture);
            else
                batch.DrawFilledRect(
                    rect, item.color, texture,
                    ImageFill{ToFill(item.fillMethod), item.fillAmount, item.fillOrigin, item.fillClockwise});
            continue;
        }
        Font* font = render.uiFont(item.bold);
        if (font == nullptr) continue;
        // Generation 2 with index 5 gives 0x200000005. The cast comes first because shifting a
        // 32-bit value by 32 is undefined.
        const uint64_t key = (static_cast<uint64_t>(item.widget.generation) << 32) | item.widget.index;
        const TextLayout& layout =
            Layout(key, *font, item.bold, item.shrinkToFit,
                   StyleFor(item.fontSize, item.alignment, item.wrap), item.text, rect);
        batch.DrawText(*font, layout, item.color);
        // A negative caretByte means no caret. A blinkTime of 4.2 leaves 0.2 and shows it; 3.7
        // leaves 0.7 and hides it.
        if (item.caretByte >= 0 && std::fmod(blinkTime, 1.0f) < 0.5f)
            batch.DrawCaret(*font, layout, static_cast<size_t>(item.caretByte), item.color);
    }
    std::erase_if(texts, [this](const auto& entry) { return entry.second.lastFrame != frame; });

    for (const GuiCommand& command : ui.guiCommands()) {
        const Rect& rect = command.rect;
        if (command.kind == GuiCommandKind::Texture) {
            // Here text names the texture. An unknown name draws nothing, while a widget image
            // without a texture still draws its plain colour.
            if (const Texture* texture = render.FindTexture(command.text))
                batch.DrawRect(rect, command.color, texture);
            continue;
        }
        if (Font* font = render.uiFont(false)) {
            LayoutText(*font, StyleFor(command.fontSize, command.alignment, command.wrap), command.text, rect,
                       guiLayout);
            batch.DrawText(*font, guiLayout, command.color);
        }
    }
}

}  // namespace ls

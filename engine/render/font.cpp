/*
 * Turns TrueType outlines into coverage bitmaps packed in one growing square atlas, and sets UTF-8
 * text in boxes with them. Layout asks the font for each glyph, which is rasterised and remembered
 * on a miss, so even measuring text can change the atlas. Changed texels gather in one dirty
 * rectangle until it is taken; growing drops that rectangle and bumps the generation instead.
 * LayoutText decodes the text, breaks it into lines and then places them; the fitting variant runs
 * it again with smaller sizes or shorter text, and the caret is read from a finished layout.
 */
#include "engine/render/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace ls {

struct Font::Face {
    // stbtt_InitFont keeps a pointer to these bytes instead of copying them, so they must stay
    // unchanged as long as `info` is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    float emScale = 0;  // font units to pixels at an em size of 1 pixel
};

namespace {

constexpr int kInitialAtlasSide = 512;
// Doubling from 512 reaches this after three growths; Reserve then gives up instead of growing.
constexpr int kMaxAtlasSide = 4096;
constexpr int kPadding = 1;

// Nearby sizes share glyphs: 13.6 and 14.2 both give 14. The upper limit also lets the size fit
// the low 16 bits of the glyph key.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 512); }

/// Reads one UTF-8 character at `i` and moves `i` past it; malformed input gives U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // i + extra is the last byte needed: 0xE2 at offset 0 of a two-byte text needs byte 2, which
    // is past the end.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is skipped, so a good character after it survives: 0xC3 followed by
        // 'A' gives U+FFFD, then 'A'.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 80 A6 goes 0x02, 0x80, 0x2026.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

struct Decoded {
    char32_t cp;
    size_t byte;
};

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font '" + path + "'";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->file.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, face->file.data(), offset) == 0) {
        error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);

    // Atomic, so fonts loaded on several threads still get different numbers.
    static std::atomic<uint64_t> nextSerial{1};
    std::unique_ptr<Font> font(new Font());
    font->face = std::move(face);
    font->serial = nextSerial++;
    font->atlasSide = kInitialAtlasSide;
    font->atlas.assign(static_cast<size_t>(kInitialAtlasSide) * kInitialAtlasSide, 0);
    return font;
}

Font::~Font() = default;

float Font::Ascent(float size) const { return face->ascent * face->emScale * PixelSize(size); }
// stb gives the descent as a negative number for depths below the baseline, hence the sign here
// and the subtraction in LineHeight.
float Font::Descent(float size) const { return -face->descent * face->emScale * PixelSize(size); }
float Font::LineHeight(float size) const {
    return (face->ascent - face->descent + face->lineGap) * face->emScale * PixelSize(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left), static_cast<int>(right)) *
           face->emScale * PixelSize(size);
}

const Glyph& Font::GetGlyph(char32_t codepoint, float size) {
    const int pixels = PixelSize(size);
    // Code point above, pixel size in the low 16 bits: 'A' (0x41) at 14 pixels is 0x41000E.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixels);
    const auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;

    const float scale = face->emScale * pixels;
    const int cp = static_cast<int>(codepoint);
    Glyph glyph;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face->info, cp, &advance, &bearing);
    // Set before the bitmap is looked at, so a space, or a glyph the full atlas has no room for,
    // still moves the pen.
    glyph.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face->info, cp, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    int x = 0;
    int y = 0;
    // Reserve may grow the atlas, replacing its storage and side, so the address and stride passed
    // to stb must be worked out after it.
    if (w > 0 && h > 0 && Reserve(w, h, x, y)) {
        stbtt_MakeCodepointBitmap(&face->info, &atlas[static_cast<size_t>(y) * atlasSide + x], w, h,
                                  atlasSide, scale, scale, cp);
        glyph = Glyph{x, y, w, h, static_cast<float>(x0), static_cast<float>(y0), glyph.advance};
        // The far edges are worked out before dirty[0] and dirty[1] change, since they need the
        // old origin. A dirty span of 0..10 joined by a glyph at x = 11, 8 wide, becomes 0..19.
        const int dx1 = hasDirty ? std::max(dirty[0] + dirty[2], x + w) : x + w;
        const int dy1 = hasDirty ? std::max(dirty[1] + dirty[3], y + h) : y + h;
        dirty[0] = hasDirty ? std::min(dirty[0], x) : x;
        dirty[1] = hasDirty ? std::min(dirty[1], y) : y;
        dirty[2] = dx1 - dirty[0];
        dirty[3] = dy1 - dirty[1];
        hasDirty = true;
    }
    // unordered_map does not move its elements when it rehashes, which keeps returned references
    // and the pointers in laid-out glyphs valid. Blanks are stored too, so a glyph that found no
    // room is not tried again.
    return glyphs.emplace(key, glyph).first->second;
}

bool Font::Reserve(int w, int h, int& x, int& y) {
    for (;;) {
        // Starts a new shelf below the tallest glyph of this one: at shelfX 450 in a 512 atlas, a
        // 100 wide bitmap needs 551.
        if (shelfX + w + kPadding > atlasSide) {
            shelfX = 0;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        // The width is tested again because a new shelf does not help a bitmap wider than the
        // whole atlas; that takes a larger side.
        if (w + kPadding <= atlasSide && shelfY + h + kPadding <= atlasSide) {
            x = shelfX;
            y = shelfY;
            shelfX += w + kPadding;
            shelfHeight = std::max(shelfHeight, h);
            return true;
        }
        if (atlasSide >= kMaxAtlasSide) {
            if (!warnedFull)
                Log("font: glyph atlas is full at {0}x{0}; further characters are blank", atlasSide);
            warnedFull = true;
            return false;
        }
        Grow();
    }
}

void Font::Grow() {
    const int side = atlasSide * 2;
    std::vector<uint8_t> bigger(static_cast<size_t>(side) * side, 0);
    // Row by row because the stride changes. Each texel keeps its x and y, so the positions in
    // stored glyphs stay right.
    for (int row = 0; row < atlasSide; ++row)
        std::memcpy(&bigger[static_cast<size_t>(row) * side], &atlas[static_cast<size_t>(row) * atlasSide],
                    atlasSide);
    atlas = std::move(bigger);
    // Shelves go on below the old square, across the full width; the strip to its right stays unused.
    shelfX = 0;
    shelfY = atlasSide;
    shelfHeight = 0;
    atlasSide = side;
    ++generation;
    // The new generation calls for a copy of the whole atlas, which covers whatever was still
    // pending.
    hasDirty = false;
}

bool Font::TakeDirtyRect(int& x, int& y, int& w, int& h) {
    if (!hasDirty) return false;
    x = dirty[0];
    y = dirty[1];
    w = dirty[2];
    h = dirty[3];
    hasDirty = false;
    return true;
}

void LayoutTextToFit(Font& font, TextStyle style, std::string_view text, const Rect& box, float smallest,
                     TextLayout& out) {
    LayoutText(font, style, text, box, out);
    if (box.width <= 0 || box.height <= 0) return;
    const auto fits = [&] { return out.width <= box.width && out.height <= box.height; };
    // Each pass shrinks by what overflows most; wrapping may change with the size, so a few passes.
    for (int pass = 0; pass < 8 && style.size > smallest && !fits(); ++pass) {
        // At size 20, a text 130 wide in a box of 100 gives 1.3, so the next size is floor(15.38)
        // = 15. The size - 1 term makes each pass shrink by at least a pixel until `smallest`.
        const float over = std::max(out.width / box.width, out.height / box.height);
        style.size = std::max(smallest, std::min(style.size - 1.0f, std::floor(style.size / over)));
        LayoutText(font, style, text, box, out);
    }
    if (fits()) return;
    // Still too long at the smallest size: the longest run of whole characters that fits with an
    // ellipsis after it (found by halving, since a longer run never fits where a shorter one does not).
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        DecodeUtf8(text, i);
    }
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    std::string cut;
    const auto layOutFirst = [&](size_t characters) {
        // Cuts where the first dropped character starts, so no UTF-8 sequence is split.
        cut.assign(text.substr(0, characters < starts.size() ? starts[characters] : text.size()));
        cut += kEllipsis;
        LayoutText(font, style, cut, box, out);
    };
    // Zero characters is taken as fitting without a test, so the ellipsis alone is the last
    // resort. With 10 characters of which 6 fit, the probes are 5, 7 and 6.
    size_t fitting = 0;
    size_t tooMany = starts.size();
    while (tooMany - fitting > 1) {
        const size_t middle = fitting + (tooMany - fitting) / 2;
        layOutFirst(middle);
        (fits() ? fitting : tooMany) = middle;
    }
    // The last probe may have been one that did not fit, so the chosen length is laid out again.
    layOutFirst(fitting);
}

void LayoutText(Font& font, const TextStyle& style, std::string_view text, const Rect& box, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.style = style;
    out.width = 0;

    // Pass 1: characters with their pen positions, broken into lines (glyph ranges).
    std::vector<Decoded> decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        decoded.push_back({DecodeUtf8(text, i), at});
    }

    // Kerning counts only between neighbours on the same line; the first character of a line gets
    // none.
    const auto advanceOf = [&](size_t k, size_t lineStart) {
        float a = font.GetGlyph(decoded[k].cp, style.size).advance;
        if (k > lineStart) a += font.Kerning(decoded[k - 1].cp, decoded[k].cp, style.size);
        return a;
    };
    const auto emitLine = [&](size_t begin, size_t end, size_t endByte) {
        TextLine line;
        line.firstGlyph = out.glyphs.size();
        line.endByte = endByte;
        // Pen positions start at 0 for each line here; pass 2 adds the line's x.
        float pen = 0;
        for (size_t k = begin; k < end; ++k) {
            const float a = advanceOf(k, begin);
            out.glyphs.push_back(
                PlacedGlyph{&font.GetGlyph(decoded[k].cp, style.size), 0, 0, pen, decoded[k].byte});
            pen += a;
        }
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        line.width = pen;
        out.lines.push_back(line);
    };

    size_t paragraph = 0;
    // Runs once more after a final '\n', so "a\n" gives two lines, the second empty, and an empty
    // text gives one.
    for (;;) {
        size_t paragraphEnd = paragraph;
        while (paragraphEnd < decoded.size() && decoded[paragraphEnd].cp != U'\n') ++paragraphEnd;
        const size_t paragraphEndByte =
            paragraphEnd < decoded.size() ? decoded[paragraphEnd].byte : text.size();

        size_t lineStart = paragraph;
        float width = 0;
        size_t lastSpace = SIZE_MAX;
        for (size_t k = paragraph; k < paragraphEnd; ++k) {
            const float a = advanceOf(k, lineStart);
            // A space never causes a break, so trailing spaces may hang over the edge. Without an
            // earlier space on the line, the word runs on past the box.
            if (style.wrap && decoded[k].cp != U' ' && width + a > box.width && lastSpace != SIZE_MAX) {
                // The space at the break belongs to neither line.
                emitLine(lineStart, lastSpace, decoded[lastSpace].byte);
                lineStart = lastSpace + 1;
                lastSpace = SIZE_MAX;
                width = 0;
                // The carried-over part is summed afresh, because its first character no longer
                // has kerning before it.
                for (size_t j = lineStart; j < k; ++j) width += advanceOf(j, lineStart);
                width += advanceOf(k, lineStart);
                continue;
            }
            if (decoded[k].cp == U' ') lastSpace = k;
            width += a;
        }
        emitLine(lineStart, paragraphEnd, paragraphEndByte);
        if (paragraphEnd >= decoded.size()) break;
        paragraph = paragraphEnd + 1;
    }

    // Pass 2: place the lines in the box.
    const float lineHeight = font.LineHeight(style.size) * style.lineSpacing;
    const float ascent = font.Ascent(style.size);
    const float descent = font.Descent(style.size);
    // There is at least one line, so size() - 1 cannot wrap. Three lines with line height 20,
    // ascent 15 and descent 4 take 40 + 19 = 59.
    out.height = lineHeight * static_cast<float>(out.lines.size() - 1) + ascent + descent;
    float top = box.y;
    if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + (box.height - out.height) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.yMax() - out.height;
    for (size_t n = 0; n < out.lines.size(); ++n) {
        TextLine& line = out.lines[n];
        out.width = std::max(out.width, line.width);
        line.x = box.x;
        if (style.align == TextAlign::Center) line.x = box.x + (box.width - line.width) * 0.5f;
        if (style.align == TextAlign::Right) line.x = box.xMax() - line.width;
        line.x = std::round(line.x);
        line.baseline = std::round(top + ascent + lineHeight * static_cast<float>(n));
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            PlacedGlyph& placed = out.glyphs[g];
            placed.penX += line.x;
            // Rounded from the exact pen position, so rounding errors do not add up along the
            // line.
            placed.x = std::round(placed.penX + placed.glyph->offsetX);
            placed.y = line.baseline + placed.glyph->offsetY;
        }
    }
}

Vec2 MeasureText(Font& font, float size, std::string_view text) {
    TextLayout layout;
    TextStyle style;
    style.size = size;
    style.wrap = false;
    LayoutText(font, style, text, Rect{}, layout);
    return Vec2(layout.width, layout.height);
}

Rect CaretRect(const Font& font, const TextLayout& layout, size_t byteIndex) {
    const float size = layout.style.size;
    const float width = std::max(1.0f, std::round(size / 14.0f));
    const TextLine* line = &layout.lines.back();
    float x = line->x + line->width;
    for (const TextLine& candidate : layout.lines) {
        // The first line ending at or after the index holds the caret. With "ab cd" wrapped at its
        // space, index 2 is the end of the first line and 3 the start of the second.
        if (byteIndex > candidate.endByte) continue;
        line = &candidate;
        x = candidate.x + candidate.width;
        for (size_t g = candidate.firstGlyph; g < candidate.firstGlyph + candidate.glyphCount; ++g) {
            // An index inside a multi-byte character lands on the next character, or at the line's
            // end.
            if (layout.glyphs[g].byteIndex >= byteIndex) {
                x = layout.glyphs[g].penX;
                break;
            }
        }
        break;
    }
    const float top = line->baseline - font.Ascent(size);
    return Rect{std::round(x), top, width, font.Ascent(size) + font.Descent(size)};
}

}  // namespace ls

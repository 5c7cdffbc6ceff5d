#pragma once
// Fonts through stb_truetype: glyphs are rasterised on first use into a coverage atlas that the UI batch
// mirrors on the GPU, and text is laid out in boxes (alignment, word wrap, caret positions). No GL here:
// headless runs can measure text too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/rect.h"
#include "engine/math/types.h"

namespace ls {

/// The UI's font and its bold face (from the fonts-dejavu-core package).
inline constexpr std::string_view kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr std::string_view kDefaultBoldFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// One rasterised glyph at one pixel size.
struct Glyph {
    /// Where the bitmap sits in the atlas, in texels; 0 x 0 for blanks such as the space.
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    /// From the pen on the baseline to the bitmap's top left corner, in pixels (y grows downwards).
    float offsetX = 0;
    float offsetY = 0;
    /// How far the pen moves after this glyph, in pixels.
    float advance = 0;
};

/// A loaded TrueType font with its glyph atlas. Sizes are em sizes in pixels, rounded to whole pixels
/// and limited to 1..512.
class Font {
  public:
    /// Reads a .ttf file. On failure returns null and sets `error` to a message naming the file.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Height above the baseline of the tallest letters, in pixels, at `size`.
    float Ascent(float size) const;
    /// Depth below the baseline (a positive number), in pixels, at `size`.
    float Descent(float size) const;
    /// Distance between the baselines of two lines, in pixels, at `size`.
    float LineHeight(float size) const;
    /// Extra advance between two neighbouring characters (usually negative or zero), in pixels.
    float Kerning(char32_t left, char32_t right, float size) const;

    /// The glyph of `codepoint` at `size`, rasterised into the atlas on first use. A character the font
    /// lacks shows the font's missing-glyph box. The reference stays valid as long as the font.
    const Glyph& GetGlyph(char32_t codepoint, float size);

    /// The atlas: one coverage byte a texel, atlasSize() texels square. It grows (keeping every glyph
    /// where it is) when it fills up.
    const std::vector<uint8_t>& atlasPixels() const { return atlas; }
    int atlasSize() const { return atlasSide; }
    /// Bumps whenever the atlas changes size: a GPU copy must then be made afresh.
    uint64_t atlasGeneration() const { return generation; }
    /// The rectangle of the atlas changed since the last call, in texels; false when nothing changed.
    bool TakeDirtyRect(int& x, int& y, int& w, int& h);
    /// A number no other font of this run has, for caches keyed by font.
    uint64_t id() const { return serial; }

  private:
    struct Face;
    Font() = default;
    bool Reserve(int w, int h, int& x, int& y);
    void Grow();

    std::unique_ptr<Face> face;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<uint8_t> atlas;
    int atlasSide = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    int dirty[4] = {0, 0, 0, 0};
    bool hasDirty = false;
    bool warnedFull = false;
    uint64_t generation = 1;
    uint64_t serial = 0;
};

/// Horizontal placement of each line in its box.
enum class TextAlign { Left, Center, Right };
/// Vertical placement of the block of lines in its box.
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How a text is set.
struct TextStyle {
    /// Em size in pixels.
    float size = 14.0f;
    /// Where each line sits across the box.
    TextAlign align = TextAlign::Left;
    /// Where the block of lines sits down the box.
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Break lines at spaces to fit the box's width. A word wider than the box stays whole on its line.
    bool wrap = true;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
};

/// One character placed on the screen.
struct PlacedGlyph {
    /// The glyph drawn; owned by the font.
    const Glyph* glyph = nullptr;
    /// The bitmap's top left corner in pixels (whole numbers).
    float x = 0;
    float y = 0;
    /// Where the pen stood before this character, in pixels: the caret position in front of it.
    float penX = 0;
    /// Offset of the character's first byte in the text.
    size_t byteIndex = 0;
};

/// One line of a laid-out text.
struct TextLine {
    /// Its characters: glyphs[firstGlyph, firstGlyph + glyphCount).
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    /// Byte offset just past its last character (where a caret at the line's end stands).
    size_t endByte = 0;
    /// Left end and width in pixels, and the baseline's y.
    float x = 0;
    float width = 0;
    float baseline = 0;
};

/// A text set in a box, ready to draw. Reuse one across frames to keep its storage.
struct TextLayout {
    /// Every character in text order, newlines and wrapping spaces left out.
    std::vector<PlacedGlyph> glyphs;
    /// At least one.
    std::vector<TextLine> lines;
    /// The widest line and the height of all lines, in pixels.
    float width = 0;
    float height = 0;
    /// The style it was set with.
    TextStyle style;
};

/// Sets `text` (UTF-8; malformed bytes show as U+FFFD) in `box` (pixels, y down) into `out`.
/// '\n' starts a new line; an empty text still has one empty line for the caret.
void LayoutText(Font& font, const TextStyle& style, std::string_view text, const Rect& box, TextLayout& out);
/// Sets `text` as LayoutText does, at a smaller size when at `style.size` it would run out of `box`
/// (a word wider than the box, or more lines than its height holds), but never below `smallest`
/// pixels: a label keeps inside its button on a narrow screen. A text that still runs out of the box at
/// `smallest` is cut after the whole characters that fit with an ellipsis ("…") after them, so a long
/// name never runs over what stands beside it. A box without area sets it as authored.
void LayoutTextToFit(Font& font, TextStyle style, std::string_view text, const Rect& box, float smallest,
                     TextLayout& out);
/// The size in pixels `text` takes at `size` without wrapping.
Vec2 MeasureText(Font& font, float size, std::string_view text);
/// The caret in front of the character at byte offset `byteIndex` (at the end of the text when past
/// it), as a thin rectangle from the line's top to its bottom, in pixels.
Rect CaretRect(const Font& font, const TextLayout& layout, size_t byteIndex);

}  // namespace ls

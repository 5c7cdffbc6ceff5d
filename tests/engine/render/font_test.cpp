/*
 * Checks font loading, glyph metrics, text layout, caret placement and the glyph atlas against a
 * real font file rather than a mock. The fixture loads the default font before a test body runs,
 * and the tests pass it to the layout functions. They then read the result through two linked
 * arrays: a line's `firstGlyph` indexes `glyphs`, and a glyph's `byteIndex` points back into the
 * source text. Exact checks cover counts, byte positions and glyph identity, while positions on
 * screen are mostly compared with a small tolerance.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ls {
namespace {

class RenderFont : public testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference
    // `font` without checking it.
    void SetUp() override {
        std::string error;
        font = Font::Load(std::string(kDefaultFontPath), error);
        ASSERT_NE(font, nullptr) << error;
    }

    // The default box is 1000 wide, so the short strings used with it break only at their
    // newlines.
    TextLayout Layout(std::string_view text, TextStyle style, Rect box = {10, 20, 1000, 500}) {
        TextLayout layout;
        LayoutText(*font, style, text, box, layout);
        return layout;
    }

    // Loaded anew for each test, so glyphs cached or atlas growth caused by one test cannot affect
    // another.
    std::unique_ptr<Font> font;
};

TEST_F(RenderFont, BadFilesAreRefusedWithTheirName) {
    std::string error;
    EXPECT_EQ(Font::Load("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;

    const std::string junk = (std::filesystem::temp_directory_path() / "render_font_junk.ttf").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before `Load` opens it.
    std::ofstream(junk) << "this is not a font";
    // Cleared so that the search below can only match the message from the second load.
    error.clear();
    EXPECT_EQ(Font::Load(junk, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    std::remove(junk.c_str());
}

TEST_F(RenderFont, MetricsScaleWithSize) {
    EXPECT_GT(font->Ascent(20), 0.0f);
    EXPECT_GT(font->Descent(20), 0.0f);
    EXPECT_NEAR(font->LineHeight(40), 2.0f * font->LineHeight(20), 0.01f);
    EXPECT_GE(font->LineHeight(20), font->Ascent(20) + font->Descent(20));
    const Glyph& m = font->GetGlyph(U'M', 32);
    EXPECT_GT(m.width, 10);
    EXPECT_LT(m.offsetY, 0.0f);  // capitals rise above the baseline
    // Compares addresses, not values: asking again for the same character and size must give the
    // same cached glyph. The glyph comparisons in later tests rely on this identity.
    EXPECT_EQ(&font->GetGlyph(U'M', 32), &m);
    EXPECT_EQ(font->GetGlyph(U' ', 32).width, 0);
    EXPECT_GT(font->GetGlyph(U' ', 32).advance, 0.0f);
}

TEST_F(RenderFont, WrapsAtSpacesWithinTheBoxWidth) {
    TextStyle style;
    style.size = 20;
    // The wider of the two expected lines plus 2 of slack, so either pair of words fits but a
    // third word does not.
    const float boxWidth =
        std::max(MeasureText(*font, 20, "alpha beta").x, MeasureText(*font, 20, "gamma delta").x) + 2;
    const std::string text = "alpha beta gamma delta";
    const TextLayout layout = Layout(text, style, Rect{0, 0, boxWidth, 500});
    ASSERT_EQ(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, boxWidth);
    // "alpha beta" | "gamma delta": the space at the break is on neither line.
    EXPECT_EQ(layout.lines[0].glyphCount, 10u);
    // `endByte` is exclusive: "alpha beta" fills bytes 0 to 9, the dropped space is byte 10 and
    // "gamma" starts at byte 11.
    EXPECT_EQ(layout.lines[0].endByte, 10u);
    EXPECT_EQ(layout.glyphs[layout.lines[1].firstGlyph].byteIndex, 11u);
    EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, font->LineHeight(20), 1.0f);

    // With wrapping off, even a box 10 wide must not break the text at its spaces.
    style.wrap = false;
    EXPECT_EQ(Layout(text, style, Rect{0, 0, 10, 500}).lines.size(), 1u);
}

TEST_F(RenderFont, AWordWiderThanTheBoxStaysWhole) {
    TextStyle style;
    // The result is also a single line: no empty line may come before a word that does not fit.
    const TextLayout layout = Layout("unbreakable", style, Rect{0, 0, 5, 100});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].glyphCount, 11u);
}

TEST_F(RenderFont, ToFitALabelShrinksUntilItFitsButNotBelowItsSmallest) {
    TextStyle style;
    style.size = 40;
    TextLayout fitted;
    LayoutTextToFit(*font, style, "RELOAD", Rect{0, 0, 90, 50}, 20, fitted);
    EXPECT_LT(fitted.style.size, 40.0f);
    EXPECT_LE(fitted.width, 90.0f);
    EXPECT_LE(fitted.height, 50.0f);

    LayoutTextToFit(*font, style, "RELOAD", Rect{0, 0, 10, 50}, 20, fitted);
    EXPECT_EQ(fitted.style.size, 20.0f) << "no smaller than asked, even if it still runs over";
    // `fitted` still holds the size 20 result from the call before, so this also shows that the
    // size starts again from `style` and not from the old output.
    LayoutTextToFit(*font, style, "RELOAD", Rect{0, 0, 400, 100}, 20, fitted);
    EXPECT_EQ(fitted.style.size, 40.0f) << "a label that fits keeps its size";
    LayoutTextToFit(*font, style, "RELOAD", Rect{0, 0, 0, 0}, 20, fitted);
    EXPECT_EQ(fitted.style.size, 40.0f) << "a box without area is no box to fit";
}

// A name of 10,000 letters in the top bar's box: cut after what fits at the smallest size, with an
// ellipsis after it; with spaces it wraps, and is cut where the lines run out of the box.
TEST_F(RenderFont, ToFitATextThatStillRunsOverIsCutWithAnEllipsis) {
    TextStyle style;
    style.size = 40;
    std::string words;
    // Four bytes 2500 times gives 10,000, the same length as the unbroken name, so the two cases
    // differ in having places to wrap.
    for (int i = 0; i < 2500; ++i) words += "Kit ";
    for (const std::string& name : {std::string(10000, 'W'), words}) {
        SCOPED_TRACE(name.substr(0, 8));
        TextLayout fitted;
        LayoutTextToFit(*font, style, name, Rect{0, 0, 300, 45}, 20, fitted);
        EXPECT_EQ(fitted.style.size, 20.0f);
        EXPECT_LE(fitted.width, 300.0f);
        EXPECT_LE(fitted.height, 45.0f);
        // Fatal, because the checks below index from the end of `glyphs` and need at least one
        // letter before the ellipsis.
        ASSERT_GT(fitted.glyphs.size(), 4u);
        EXPECT_LT(fitted.glyphs.size(), 100u);
        // The letters kept are the name's first ones; the ellipsis follows them.
        const size_t kept = fitted.glyphs.size() - 1;
        // The ellipsis takes the byte position just after the last kept letter. These letters are
        // one byte each, so if the last one is byte 10 the ellipsis reports 11.
        EXPECT_EQ(fitted.glyphs.back().byteIndex, fitted.glyphs[kept - 1].byteIndex + 1);
        TextLayout ellipsis;
        // Laid out with the fitted style because glyphs are requested per size; at the original 40
        // the pointer would not be comparable.
        LayoutText(*font, fitted.style, "\xE2\x80\xA6", Rect{0, 0, 300, 45}, ellipsis);
        EXPECT_EQ(fitted.glyphs.back().glyph, ellipsis.glyphs[0].glyph);
    }
    TextLayout fitted;
    LayoutTextToFit(*font, style, "Kit", Rect{0, 0, 300, 45}, 20, fitted);
    EXPECT_EQ(fitted.glyphs.size(), 3u) << "a name that fits is left whole";
}

TEST_F(RenderFont, NewlinesAndEmptyText) {
    TextStyle style;
    const TextLayout two = Layout("a\nb", style);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].glyphCount, 1u);
    // The newline is byte 1 and yields no glyph, so "b" is byte 2.
    EXPECT_EQ(two.glyphs[two.lines[1].firstGlyph].byteIndex, 2u);

    const TextLayout empty = Layout("", style);
    // Empty text still has one line, and a trailing newline opens another empty one.
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.lines[0].glyphCount, 0u);
    EXPECT_EQ(Layout("a\n", style).lines.size(), 2u);
}

TEST_F(RenderFont, AlignsLinesInTheBox) {
    const Rect box{100, 50, 400, 300};
    TextStyle style;
    style.size = 24;
    const float width = MeasureText(*font, 24, "Mission").x;
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float expectedX;
        float expectedTop;
    };
    // A single line is placed by ascent plus descent, not by `LineHeight`, which may be larger.
    const float height = font->Ascent(24) + font->Descent(24);
    // The box's right edge is 100 + 400 = 500 and its bottom edge 50 + 300 = 350.
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 100, 50},
        {TextAlign::Center, TextVerticalAlign::Middle, 100 + (400 - width) / 2, 50 + (300 - height) / 2},
        {TextAlign::Right, TextVerticalAlign::Bottom, 500 - width, 350 - height},
    };
    for (const Case& c : cases) {
        style.align = c.align;
        style.verticalAlign = c.vertical;
        const TextLayout layout = Layout("Mission", style, box);
        EXPECT_NEAR(layout.lines[0].x, c.expectedX, 1.0f);
        EXPECT_NEAR(layout.lines[0].baseline - font->Ascent(24), c.expectedTop, 1.0f);
    }
}

TEST_F(RenderFont, CaretStandsBeforeTheCharacterAtItsByte) {
    TextStyle style;
    style.size = 20;
    const TextLayout layout = Layout("ab cd", style, Rect{10, 20, 1000, 100});
    const TextLine& line = layout.lines[0];
    EXPECT_EQ(CaretRect(*font, layout, 0).x, line.x);
    EXPECT_NEAR(CaretRect(*font, layout, 1).x, line.x + font->GetGlyph(U'a', 20).advance, 1.0f);
    EXPECT_NEAR(CaretRect(*font, layout, 5).x, line.x + line.width, 1.0f);
    EXPECT_NEAR(CaretRect(*font, layout, 99).x, line.x + line.width, 1.0f);  // past the end: at the end
    const Rect caret = CaretRect(*font, layout, 2);
    EXPECT_GT(caret.width, 0.0f);
    EXPECT_NEAR(caret.height, font->Ascent(20) + font->Descent(20), 0.01f);
    EXPECT_NEAR(caret.y, line.baseline - font->Ascent(20), 0.01f);

    // On a wrapped text the first character of a line puts the caret on that line.
    const float wordWidth = MeasureText(*font, 20, "ab").x;
    // One and a half times the width of "ab" holds one word but not both, which forces the break
    // at the space. "c" is then byte 3 and begins the second line.
    const TextLayout wrapped = Layout("ab cd", style, Rect{0, 0, wordWidth * 1.5f, 100});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_NEAR(CaretRect(*font, wrapped, 3).y, wrapped.lines[1].baseline - font->Ascent(20), 0.01f);
    EXPECT_EQ(CaretRect(*font, wrapped, 3).x, wrapped.lines[1].x);
}

TEST_F(RenderFont, DecodesUtf8AndShowsMalformedBytesAsReplacement) {
    TextStyle style;
    const TextLayout accented = Layout("\xC3\xA9t\xC3\xA9", style);  // "été"
    ASSERT_EQ(accented.glyphs.size(), 3u);
    // Each "é" takes two bytes, so "t" is at byte 2 and the second "é" at byte 3.
    EXPECT_EQ(accented.glyphs[1].byteIndex, 2u);
    EXPECT_EQ(accented.glyphs[2].byteIndex, 3u);

    const Glyph* replacement = &font->GetGlyph(0xFFFD, style.size);
    // In order: a byte that can never start a character, a two-byte lead with nothing after it, a
    // three-byte sequence cut short, and a lead followed by a plain letter.
    const char* broken[] = {"\xFF", "\xC3", "\xE2\x82", "\xC3x"};
    for (const char* text : broken) {
        const TextLayout layout = Layout(text, style);
        ASSERT_FALSE(layout.glyphs.empty()) << "input of " << std::strlen(text) << " bytes";
        EXPECT_EQ(layout.glyphs[0].glyph, replacement);
    }
    EXPECT_EQ(Layout("\xC3x", style).glyphs.size(), 2u);  // the stray lead byte costs one character only
}

TEST_F(RenderFont, AtlasGrowsAndKeepsEarlierGlyphs) {
    const Glyph first = font->GetGlyph(U'A', 200);
    // The atlas holds one byte per pixel in rows `atlasSize()` long. With a side of 256, a glyph
    // at x 10, y 3 has its second row at 4 * 256 + 10 = 1034. The side is read on every call
    // because growth changes the row length.
    const auto pixelsOf = [&](const Glyph& g) {
        std::vector<uint8_t> out;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                out.push_back(font->atlasPixels()[static_cast<size_t>(g.atlasY + y) * font->atlasSize() +
                                                  g.atlasX + x]);
        return out;
    };
    const std::vector<uint8_t> before = pixelsOf(first);
    const int side = font->atlasSize();
    const uint64_t generation = font->atlasGeneration();
    for (char32_t c = U'B'; c <= U'Z'; ++c) font->GetGlyph(c, 200);
    EXPECT_GT(font->atlasSize(), side);
    EXPECT_GT(font->atlasGeneration(), generation);
    // The glyph is fetched again, so the check holds for its current atlas position, wherever
    // growth has left it.
    EXPECT_EQ(pixelsOf(font->GetGlyph(U'A', 200)), before);
    int x, y, w, h;
    EXPECT_TRUE(font->TakeDirtyRect(x, y, w, h));
    // Taking the dirty rectangle also clears it, so a second call with no new glyph in between
    // reports nothing.
    EXPECT_FALSE(font->TakeDirtyRect(x, y, w, h));
}

}  // namespace
}  // namespace ls

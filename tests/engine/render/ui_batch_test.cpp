/*
 * Draws rectangles, text, fills and a caret through the renderer's UI batch and judges the result
 * by the pixels read back. A test passes its drawing calls to Draw as a callback, which runs them
 * in a frame with no camera drawn, so what is lit comes from the batch alone. The image is then
 * sampled at chosen points, summed, or reduced to the box around its lit pixels. The two fonts are
 * loaded once for the suite and shared by its tests. Coordinates are in pixels with y running down
 * from the top.
 */
#include "engine/render/ui_batch.h"

#include <gtest/gtest.h>

#include <functional>

#include "gl_fixture.h"

namespace ls {
namespace {

const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kYellow{1, 1, 0, 1};

class RenderUiBatch : public GlTest {
  protected:
    // A static member hides the base's one of the same name, so the base set-up has to be called
    // by hand, and it goes first. A font that fails to load stays null here and is reported by
    // SetUp.
    static void SetUpTestSuite() {
        GlTest::SetUpTestSuite();
        std::string error;
        font = Font::Load(std::string(kDefaultFontPath), error);
        bold = Font::Load(std::string(kDefaultBoldFontPath), error);
    }
    // Mirrors the set-up in reverse. The fonts are static, so without these resets they would live
    // on until the program exits, past the base's tear-down.
    static void TearDownTestSuite() {
        font.reset();
        bold.reset();
        GlTest::TearDownTestSuite();
    }
    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference both fonts without checking.
        ASSERT_NE(font, nullptr);
        ASSERT_NE(bold, nullptr);
    }

    /// A black frame with whatever `draw` puts on the UI batch, read back through a PNG.
    Image Draw(const std::function<void(UiBatch&)>& draw) {
        renderer->BeginFrame(kWidth, kHeight);
        // The scene is closed before the batch is filled, and the batch is filled before EndFrame;
        // the picture is taken only after that.
        renderer->EndScene();
        draw(renderer->ui());
        renderer->EndFrame();
        return Screenshot();
    }

    /// The box around every pixel brighter than `threshold` in red; empty when there is none.
    static Rect LitBox(const Image& image, float threshold = 0.5f) {
        // The box starts inside out, so the first lit pixel sets all four edges. x1 can still be
        // -1 afterwards only if no pixel passed the threshold.
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y).r > threshold) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return Rect{};
        // Both ends are inclusive, hence the + 1: lit columns 100 to 129 give a width of 129 - 100
        // + 1 = 30.
        return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1)};
    }

    static inline std::unique_ptr<Font> font;
    static inline std::unique_ptr<Font> bold;
};

TEST_F(RenderUiBatch, TextAppearsInsideItsBoxAtItsMeasuredSize) {
    TextStyle style;
    style.size = 24;
    const Rect box{40, 60, 240, 40};
    const Image image = Draw([&](UiBatch& ui) { ui.DrawText(*font, style, "Longshot", box, kWhite); });
    const Rect lit = LitBox(image);
    const Vec2 measured = MeasureText(*font, 24, "Longshot");
    // The tolerances leave room for the gap beside a glyph and for soft edges that fall below the
    // threshold.
    EXPECT_NEAR(lit.x, box.x, 3.0f);
    EXPECT_NEAR(lit.width, measured.x, 4.0f);
    EXPECT_GE(lit.y, box.y);
    EXPECT_LE(lit.yMax(), box.y + measured.y + 1);
    EXPECT_GT(lit.height, 12.0f);  // capitals and the descender of "g"
}

TEST_F(RenderUiBatch, BoldTextCoversMoreThanRegular) {
    TextStyle style;
    style.size = 30;
    style.align = TextAlign::Center;
    // Sums red over the whole image instead of counting pixels, so partly covered edge pixels
    // weigh in by their share. Style, text and box are the same for both fonts, which leaves the
    // font as the only difference.
    const auto coverage = [&](Font& f) {
        const Image image = Draw([&](UiBatch& ui) {
            ui.DrawText(f, style, "MISSION", Rect{0, 0, kWidth, 60}, kWhite);
        });
        float sum = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) sum += image.At(x, y).r;
        return sum;
    };
    EXPECT_GT(coverage(*bold), coverage(*font) * 1.2f);
}

TEST_F(RenderUiBatch, RadialFillSweepsFromItsOrigin) {
    const Rect rect{110, 40, 100, 100};  // centre (160, 90)
    struct Case {
        ImageFill fill;
        // Points 30 px from the centre towards the top right, bottom right, bottom left, top left.
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // The sample points lie on the diagonals, 45 degrees from the quarter boundaries, so edge
    // softness cannot sway them. Origins 0, 1 and 2 are bottom, right and top. For example, 0.75
    // clockwise from the right sweeps bottom right, bottom left and top left, and leaves the top
    // right black.
    const Case cases[] = {
        {{FillMethod::Radial360, 0.25f, 2, true}, true, false, false, false},   // from the top, clockwise
        {{FillMethod::Radial360, 0.25f, 2, false}, false, false, false, true},  // from the top, anticlockwise
        {{FillMethod::Radial360, 0.5f, 0, true}, false, false, true, true},     // from the bottom, clockwise
        {{FillMethod::Radial360, 0.75f, 1, true}, false, true, true, true},     // from the right, clockwise
        {{FillMethod::Radial360, 0.0f, 0, true}, false, false, false, false},
        {{FillMethod::Radial360, 1.0f, 0, true}, true, true, true, true},
    };
    for (const Case& c : cases) {
        const Image image = Draw([&](UiBatch& ui) { ui.DrawFilledRect(rect, kYellow, nullptr, c.fill); });
        // The trace names the case in any failure below it, as the checks themselves show only
        // true or false.
        SCOPED_TRACE(fmt::format("amount {} origin {} {}", c.fill.amount, c.fill.origin,
                                 c.fill.clockwise ? "clockwise" : "anticlockwise"));
        EXPECT_EQ(Near(image.At(190, 60), kYellow), c.topRight);
        EXPECT_EQ(Near(image.At(190, 120), kYellow), c.bottomRight);
        EXPECT_EQ(Near(image.At(130, 120), kYellow), c.bottomLeft);
        EXPECT_EQ(Near(image.At(130, 60), kYellow), c.topLeft);
        EXPECT_TRUE(Near(image.At(100, 90), kBlack));  // outside the rectangle
    }
}

TEST_F(RenderUiBatch, LinearFillsCutTheImageFromTheirOrigin) {
    const Rect rect{100, 50, 100, 80};
    struct Case {
        ImageFill fill;
        Rect expected;
    };
    // Origin 0 is the left or the bottom edge, 1 the right or the top. With y down, a quarter of
    // the height from the bottom is 80 * 0.25 = 20 rows, starting at 50 + 80 - 20 = 110.
    const Case cases[] = {
        {{FillMethod::Horizontal, 0.3f, 0}, Rect{100, 50, 30, 80}},
        {{FillMethod::Horizontal, 0.3f, 1}, Rect{170, 50, 30, 80}},
        {{FillMethod::Vertical, 0.25f, 0}, Rect{100, 110, 100, 20}},
        {{FillMethod::Vertical, 0.25f, 1}, Rect{100, 50, 100, 20}},
    };
    for (const Case& c : cases) {
        const Image image = Draw([&](UiBatch& ui) { ui.DrawFilledRect(rect, kWhite, nullptr, c.fill); });
        EXPECT_EQ(LitBox(image), c.expected)
            << static_cast<int>(c.fill.method) << " origin " << c.fill.origin;
    }
}

TEST_F(RenderUiBatch, TexturedFillCutsTheTextureInsteadOfSqueezingIt) {
    Image stripes = Image::Filled(2, 1, kWhite);
    stripes.Set(1, 0, kBlack);  // left half white, right half black
    const Texture texture = Texture::FromImage(stripes, SamplerDesc{false, false});
    const Image image = Draw([&](UiBatch& ui) {
        ui.DrawFilledRect(Rect{100, 50, 100, 50}, kWhite, &texture,
                          ImageFill{FillMethod::Horizontal, 0.8f, 0});
    });
    // The fill covers 80 of the 100 pixels, yet white still ends at the middle of the full
    // rectangle, 50 pixels in. Squeezing the whole texture into the fill would have given 40.
    EXPECT_EQ(LitBox(image), (Rect{100, 50, 50, 50}));  // the white half stays where it was
}

TEST_F(RenderUiBatch, CaretStandsAfterTheTypedText) {
    TextStyle style;
    style.size = 20;
    TextLayout layout;
    // The caret is placed from this layout alone, so the text is never drawn and the caret is the
    // only thing lit. Index 5 is the position after the last of the five letters.
    LayoutText(*font, style, "Agent", Rect{50, 50, 200, 30}, layout);
    const Image image = Draw([&](UiBatch& ui) { ui.DrawCaret(*font, layout, 5, kWhite); });
    const Rect lit = LitBox(image);
    EXPECT_NEAR(lit.x, 50 + MeasureText(*font, 20, "Agent").x, 1.5f);
    EXPECT_LE(lit.width, 3.0f);
    EXPECT_NEAR(lit.height, font->Ascent(20) + font->Descent(20), 1.5f);
}

TEST_F(RenderUiBatch, ClipRectLimitsLaterDrawing) {
    const Image image = Draw([&](UiBatch& ui) {
        ui.SetClipRect(Rect{0, 0, 150, kHeight});
        // The rectangle spans x 100 to 200 across the clip edge at 150, so the samples at 140 and
        // 160 fall on either side of the cut.
        ui.DrawRect(Rect{100, 50, 100, 50}, kWhite);
        ui.SetClipRect(std::nullopt);
        ui.DrawRect(Rect{10, 150, 20, 20}, kWhite);
    });
    EXPECT_TRUE(Near(image.At(140, 75), kWhite));
    EXPECT_TRUE(Near(image.At(160, 75), kBlack));
    EXPECT_TRUE(Near(image.At(20, 160), kWhite));
}

TEST_F(RenderUiBatch, DrawsInOrderWithFewDrawCalls) {
    TextStyle style;
    const Image image = Draw([&](UiBatch& ui) {
        for (int i = 0; i < 50; ++i) ui.DrawRect(Rect{static_cast<float>(i * 6), 0, 5, 5}, kWhite);
        ui.DrawText(*font, style, "one", Rect{0, 20, 100, 20}, kWhite);
        ui.DrawText(*font, style, "two", Rect{0, 40, 100, 20}, kWhite);
        ui.DrawRect(Rect{0, 100, 50, 50}, kWhite);
        ui.DrawRect(Rect{0, 100, 50, 50}, kYellow);  // later calls paint over earlier ones
    });
    // 54 calls in three runs: fifty rectangles, two texts, two rectangles. Merging the last pair
    // with the first run would save a draw call but break the painting order.
    EXPECT_EQ(renderer->ui().drawCalls(), 3);
    EXPECT_TRUE(Near(image.At(25, 125), kYellow));
}

}  // namespace
}  // namespace ls

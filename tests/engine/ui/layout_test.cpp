// Canvas scaling, rectangle layout, draw order and hit testing, and the draw list the renderer reads.

#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ls::test {
namespace {

// Checks how a UI tree turns into pixels: canvas scale, rectangles, stacking, pointer hits and the
// list handed to the renderer. Tests build widgets on the fixture's canvas in units of a 1920x1080
// reference, set a screen size, then read back screenRect, Raycast or CollectDrawList. Both
// screenRect and Raycast count y from the bottom of the screen, while draw list rectangles count
// it from the top, so expected values differ between them. Rectangles are compared within a
// thousandth of a pixel because scales such as 2/3 have no exact float.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    // The fixture has already set this service's screen, so tests that set no size run at scale 1
    // and their reference units equal pixels.
    EXPECT_EQ(Application::Current().GetSubsystem<UiSystem>().screenWidth(), 1920);
    {
        // A service nobody has told the screen size yet assumes the default window.
        UiSystem fresh;
        EXPECT_EQ(fresh.screenWidth(), 1280);
        EXPECT_EQ(fresh.screenHeight(), 720);
    }
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The rows fit scale = (width/1920)^(1-match) * (height/1080)^match. For 960x1080 at 0.5 that
    // is sqrt(0.5 * 1) = 0.7071. The last row, with both sizes raised to 1, gives 1/1440; without
    // that floor a zero or negative size would leave no usable scale.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {3840, 1080, 0.5f, 1.41421356f},  // twice as wide: the geometric middle of 2 and 1
        {960, 1080, 0.5f, 0.70710678f},
        {1920, 2160, 0.0f, 1.0f},                                   // width alone
        {1920, 2160, 1.0f, 2.0f},                                   // height alone
        {0, -5, 0.5f, std::sqrt(1.0f / 1920.0f * 1.0f / 1080.0f)},  // sizes below 1 count as 1
    };
    auto* c = canvas->GetComponent<Canvas>();
    for (const Case& k : cases) {
        SCOPED_TRACE(fmt::format("{}x{} match {}", k.width, k.height, k.match));
        ui.SetScreenSize(k.width, k.height);
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-5f);
        // The canvas's own rectangle is the whole screen in pixels, so it must not shrink or grow
        // with the scale factor.
        ExpectRect(canvas->GetComponent<RectTransform>()->screenRect(), ui.screenRect());
    }
}

TEST_F(LayoutTest, RectanglesFollowAnchorsPivotAndOffsets) {
    // Anchors and pivot are fractions, of the parent and of the rectangle itself; position and
    // size are reference units that get multiplied by the canvas scale before they reach the
    // pixels in want.
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect want;  // pixels from the bottom left
    };
    // Size is the span between the anchors plus the size delta, and the pivot sits at the same
    // fraction of that span, moved by position. In the stretched pivot case the anchors span x 480
    // to 1440, so x is 480 + 30 = 510; the height is 1080 - 10 = 1070 and the top is 1080 - 5 =
    // 1075, which puts the bottom at 5. In the scaled case the pivot is at 640 + 150 * 2/3 = 740,
    // and half of the 200 pixel width to its left gives 640.
    const Case cases[] = {
        {"defaults: centred 100 square",
         1920,
         1080,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {910, 490, 100, 100}},
        {"stretched and inset",
         1920,
         1080,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 1900, 1040}},
        {"upper right corner",
         1920,
         1080,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 50},
         {1710, 1020, 200, 50}},
        {"a bar across the middle",
         1920,
         1080,
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 80},
         {0, 500, 1920, 80}},
        {"pivot between stretched anchors",
         1920,
         1080,
         {0.25f, 0},
         {0.75f, 1},
         {0, 1},
         {30, -5},
         {0, -10},
         {510, 5, 960, 1070}},
        {"scaled to a smaller screen",
         1280,
         720,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {150, 0},
         {300, 150},
         {640, 310, 200, 100}},
    };
    // One box serves every case, which works because each pass overwrites all five layout fields
    // and the screen size, leaving nothing over from the case before.
    GameObject* o = Place("Box", {});
    auto* layout = o->GetComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.SetScreenSize(c.screenWidth, c.screenHeight);
        layout->anchorMin = c.anchorMin;
        layout->anchorMax = c.anchorMax;
        layout->pivot = c.pivot;
        layout->anchoredPosition = c.position;
        layout->sizeDelta = c.size;
        ExpectRect(layout->screenRect(), c.want);
    }
}

TEST_F(LayoutTest, ARectangleMovesItsMiddleToAScreenPointWhateverItsAnchorsAndTheScale) {
    ui.SetScreenSize(1280, 720);
    GameObject* parent = Place("Panel", {100, 50, 600, 400});
    auto* layout = Place("Hand", {10, 20, 90, 60}, parent)->GetComponent<RectTransform>();
    // Uneven settings on purpose: a point anchor in x, a stretched one in y and an off-centre
    // pivot. A move that merely assigned the point to the position, or ignored the pivot or the
    // 2/3 scale, would miss the target.
    layout->anchorMin = {1.0f, 0.0f};
    layout->anchorMax = {1.0f, 0.2f};
    layout->pivot = {0.2f, 0.9f};
    // The second point starts from where the first move left the rectangle, so the result must not
    // depend on the earlier position.
    for (const Vec2 point : {Vec2(640.0f, 360.0f), Vec2(12.5f, 700.0f)}) {
        layout->MoveCenterTo(point);
        EXPECT_NEAR(layout->screenRect().center().x, point.x, 1e-3f);
        EXPECT_NEAR(layout->screenRect().center().y, point.y, 1e-3f);
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentsRectangleAndTheDrawListAgrees) {
    ui.SetScreenSize(1280, 720);  // scale 2/3
    GameObject* panel = Place("Panel", {300, 150, 900, 600});
    auto* label = Widget<Text>("Label", {0, 0, 0, 0}, panel);
    label->GetComponent<RectTransform>()->Stretch();
    // With stretched anchors a negative delta shrinks the rectangle: 30 units are 20 pixels at
    // this scale, and the middle pivot set next splits them into 10 on each side. Another pivot
    // would shift the inset to one side.
    label->GetComponent<RectTransform>()->sizeDelta = {-30, -30};
    label->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // Nested in the label, so its offset counts from the label's corner: 210 + 60 * 2/3 = 250 and
    // 110 + 90 * 2/3 = 170.
    auto* image = Widget<UiImage>("Icon", {60, 90, 30, 30}, &label->gameObject());

    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {200, 100, 600, 400});
    ExpectRect(label->GetComponent<RectTransform>()->screenRect(), {210, 110, 580, 380});
    ExpectRect(image->GetComponent<RectTransform>()->screenRect(), {250, 170, 20, 20});

    const auto& list = ui.CollectDrawList();
    // The panel has a rectangle but no graphic, so it adds no entry; the parent label comes before
    // its child icon.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].widget, label->id());
    EXPECT_EQ(list[1].widget, image->id());
    // The draw list measures from the top left, as the renderer draws.
    ExpectRect(list[0].rect, {210, 720 - 110 - 380, 580, 380});
    // Flipping y takes the screen height minus the bottom edge minus the height, here 720 - 170 -
    // 20 = 530.
    ExpectRect(list[1].rect, {250, 720 - 170 - 20, 20, 20});
}

// Three overlapping images on one canvas and one on a second canvas drawn below it.
class HitTest : public UiTest {
  protected:
    HitTest() {
        background = Widget<UiImage>("Background", {0, 0, 1920, 1080});
        back = Widget<UiImage>("Back", {100, 100, 400, 400});
        front = Widget<UiImage>("Front", {300, 300, 400, 400});
        GameObject* under = GameObject::Create("Under");
        under->AddComponent<Canvas>()->sortOrder = -1;
        lower = Widget<UiImage>("Lower", {1500, 0, 100, 100}, under);
    }
    // Turns the draw list into object names, first drawn first, by resolving each item's widget
    // handle back to its graphic. The list is collected anew on every call, so it reflects changes
    // made just before.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (const UiDrawItem& item : ui.CollectDrawList())
            names.push_back(static_cast<Graphic*>(ResolveHandle(item.widget))->gameObject().name());
        return names;
    }
    // Gives the name of the topmost graphic that takes the pointer at a point measured from the
    // bottom left; a null result becomes "nothing" so that misses compare like hits.
    std::string HitAt(Vec2 p) {
        Graphic* g = ui.Raycast(p);
        return g ? g->gameObject().name() : "nothing";
    }
    UiImage* background;
    UiImage* back;
    UiImage* front;
    UiImage* lower;
};

TEST_F(HitTest, LaterSiblingsDrawOnTopAndTakeThePointer) {
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Lower", "Background", "Back", "Front"}))
        << "the canvas of lower sortOrder first, then hierarchy order";
    EXPECT_EQ(HitAt({400, 400}), "Front");
    EXPECT_EQ(HitAt({150, 150}), "Back");
    EXPECT_EQ(HitAt({1000, 900}), "Background");
    EXPECT_EQ(HitAt({1550, 50}), "Background") << "the full-screen background covers the lower canvas";

    front->SetEnabled(false);
    EXPECT_EQ(HitAt({400, 400}), "Back") << "a disabled graphic is neither drawn nor hit";
    // Each way of taking Front out of the hit test is undone before the next one, so the three
    // checks stay independent.
    front->SetEnabled(true);
    front->raycastTarget = false;
    EXPECT_EQ(HitAt({400, 400}), "Back") << "drawn, but the pointer goes through";
    front->raycastTarget = true;
    front->gameObject().SetActive(false);
    EXPECT_EQ(HitAt({400, 400}), "Back");
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Lower", "Background", "Back"}));

    background->color.a = 0;
    EXPECT_EQ(HitAt({1550, 50}), "Background") << "an invisible graphic still takes the pointer";
    // Switching off the canvas object hides its whole subtree. Lower hangs under a separate root,
    // so it stays and is no longer covered.
    canvas->SetActive(false);
    EXPECT_EQ(HitAt({1550, 50}), "Lower");
    EXPECT_EQ(HitAt({400, 400}), "nothing");
}

TEST_F(HitTest, SortOrderPutsACanvasOnTopWhateverItsPlaceInTheHierarchy) {
    GameObject& under = lower->gameObject().transform().parent()->gameObject();
    // Raising 5 above the first canvas moves Lower from the start of the draw order to its end,
    // and the hit test follows the same order.
    under.GetComponent<Canvas>()->sortOrder = 5;
    EXPECT_EQ(DrawOrder().front(), "Background");
    EXPECT_EQ(HitAt({1550, 50}), "Lower");

    under.GetComponent<Canvas>()->sortOrder = 0;
    EXPECT_EQ(HitAt({1550, 50}), "Lower") << "equal sortOrder: the later root is on top";
    // With equal sort orders the order of the roots decides, so moving this one to the front of
    // them puts it underneath again.
    under.transform().SetSiblingIndex(0);
    EXPECT_EQ(DrawOrder().front(), "Lower");
    EXPECT_EQ(HitAt({1550, 50}), "Background");
}

// Overriding the sorting changes when a nested canvas draws, but not where it is laid out, how it
// scales or whether its parent hides it.
TEST_F(HitTest, ACanvasInsideAnotherThatOverridesTheSortingDrawsInItsOwnOrderWhereItsParentPutsIt) {
    // A mask inside Back, drawn with its own canvas below the lower root canvas.
    GameObject* mask = Place("Mask", {50, 50, 100, 100}, &back->gameObject());
    auto* own = mask->AddComponent<Canvas>();
    own->overrideSorting = true;
    // Below the -1 of the lower root canvas, so Shade has to come out ahead of Lower although it
    // sits inside Back.
    own->sortOrder = -2;
    UiImage* shade = Widget<UiImage>("Shade", {0, 0, 10, 10}, mask);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Shade", "Lower", "Background", "Back", "Front"}));
    // Offsets add up through the parents: Back at 100, Mask at 50 and Shade at 0 make 150 on both
    // axes.
    ExpectRect(shade->GetComponent<RectTransform>()->screenRect(), {150, 150, 10, 10});
    const auto& list = ui.CollectDrawList();
    EXPECT_NEAR(list.front().rect.x, 150 * canvas->GetComponent<Canvas>()->scaleFactor(), 1e-3f)
        << "laid out inside Back, at the outer canvas's scale";

    back->gameObject().SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Lower", "Background", "Front"}))
        << "hidden with its parent";
    back->gameObject().SetActive(true);
    // sortOrder is still -2 here but no longer counts: Shade falls back to hierarchy order, after
    // its ancestor Back and before Back's sibling Front.
    own->overrideSorting = false;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Lower", "Background", "Back", "Shade", "Front"}))
        << "without the override it is part of the outer canvas";
}

TEST_F(LayoutTest, DrawListCarriesWhatTheRendererNeeds) {
    ui.SetScreenSize(1280, 720);
    auto* image = Widget<UiImage>("Radial", {0, 0, 300, 300});
    image->sprite = "ui/loading_radial";
    image->fillMethod = ImageFillMethod::Radial360;
    image->fillOrigin = 2;
    image->color = {1, 0.5f, 0, 1};
    auto* label = Widget<Text>("Percent", {0, 0, 300, 60});
    label->text = "42%";
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    label->bold = true;
    auto* button = Widget<Button>("Locked", {400, 0, 200, 80});
    auto* face = button->gameObject().AddComponent<UiImage>();  // added after: still found as its graphic
    button->SetInteractable(false);

    struct FillCase {
        float set, want;
    };
    // Amounts are limited to 0 through 1. NaN needs its own case because it fails every ordered
    // comparison, so a plain clamp would let it through.
    for (FillCase f : {FillCase{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}}) {
        image->SetFillAmount(f.set);
        EXPECT_EQ(image->fillAmount(), f.want) << "set " << f.set;
    }
    // The loop ends with an amount of 0, so a value that the draw list check can recognise is set
    // again.
    image->SetFillAmount(0.25f);

    const auto& list = ui.CollectDrawList();
    // Image, label and the button's face make three entries; the button itself adds none, and its
    // state shows up as the colour of the face.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, UiDrawKind::Image);
    EXPECT_EQ(list[0].sprite, "ui/loading_radial");
    EXPECT_EQ(list[0].fillMethod, ImageFillMethod::Radial360);
    EXPECT_EQ(list[0].fillAmount, 0.25f);
    EXPECT_EQ(list[0].fillOrigin, 2);
    EXPECT_EQ(list[0].color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(list[1].kind, UiDrawKind::Text);
    EXPECT_EQ(list[1].text, "42%");
    EXPECT_NEAR(list[1].fontSize, 20.0f, 1e-4f) << "30 reference pixels at a scale of 2/3";
    EXPECT_EQ(list[1].alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(list[1].bold);
    // -1 means that no caret is drawn, as for any text that is not being edited.
    EXPECT_EQ(list[1].caretByte, -1);
    EXPECT_EQ(list[2].widget, face->id());
    EXPECT_EQ(list[2].color, button->disabledColor) << "a button that cannot be pressed shows it";

    button->SetInteractable(true);
    EXPECT_EQ(ui.CollectDrawList()[2].color, button->normalColor);
}

// The caret travels with the draw item of the text component assigned to the field, not with an
// item of the field itself, hence a single entry in the list.
TEST_F(LayoutTest, TheFocusedInputsTextCarriesTheCaret) {
    auto* field = Widget<InputField>("Name", {0, 0, 400, 60});
    auto* shown = Widget<Text>("Shown", {0, 0, 400, 60}, &field->gameObject());
    field->textComponent = shown;
    field->InsertText("Ana");
    const auto& list = ui.CollectDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "Ana");
    // After the insertion the caret stands behind the last letter, at byte offset 3 of "Ana".
    EXPECT_EQ(list[0].caretByte, 3);
    // Submitting ends the editing, so the list collected afterwards carries no caret.
    field->Submit();
    EXPECT_EQ(ui.CollectDrawList()[0].caretByte, -1);
}

}  // namespace
}  // namespace ls::test

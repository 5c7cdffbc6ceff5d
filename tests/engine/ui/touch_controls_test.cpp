// The on-screen controls feed the input layer, which the game reads by name.

#include "engine/ui/touch_controls.h"

#include "engine/input/input.h"
#include "engine/ui/graphics.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ls::test {
namespace {

TEST_F(UiTest, ATouchButtonHoldsItsInputButtonWhileAFingerIsOnIt) {
    auto* fire = Widget<UiImage>("Fire", {1700, 100, 150, 150})->gameObject().AddComponent<TouchButton>();
    fire->key = static_cast<int32_t>(KeyCode::LeftShift);
    ui.PointerDown({1775, 175}, 1);
    app.RunFrame();  // the press is handled after the input layer read its sources for this frame
    app.RunFrame();
    EXPECT_TRUE(Input().GetButton("Fire1"));
    EXPECT_TRUE(Input().GetKey(KeyCode::LeftShift));

    Input().SetButton("Fire1", true);  // the mouse holds it too
    ui.PointerUp({10, 10}, 1);         // the finger slid off before lifting: still a release
    app.RunFrames(2);
    EXPECT_TRUE(Input().GetButton("Fire1")) << "another source still holds it";
    EXPECT_FALSE(Input().GetKey(KeyCode::LeftShift));
    Input().SetButton("Fire1", false);

    ui.PointerDown({1775, 175});
    app.RunFrame();
    fire->gameObject().SetActive(false);
    // A press let go before the game read it still counts for one frame.
    app.RunFrames(2);
    EXPECT_FALSE(Input().GetButton("Fire1")) << "hiding the control lets go";
}

TEST_F(UiTest, ATouchPadTurnsSwipesIntoLookAxes) {
    Widget<UiImage>("Pad", {0, 0, 1200, 1080})->gameObject().AddComponent<TouchPad>()->sensitivity = 2;
    ui.PointerDown({600, 500});
    ui.PointerMove({696, 554});
    ui.PointerMove({792, 500});
    app.RunFrames(2);
    EXPECT_NEAR(Input().GetAxis("Mouse X"), 2 * 192.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(Input().GetAxis("Mouse Y"), 0.0f, 1e-6f) << "up and back down";
    ui.PointerMove({792, 608});
    app.RunFrames(2);
    EXPECT_NEAR(Input().GetAxis("Mouse Y"), 2 * 108.0f / 1920.0f, 1e-6f)
        << "in widths too: a pixel up is a pixel across";
    app.RunFrame();
    EXPECT_EQ(Input().GetAxis("Mouse X"), 0.0f) << "deltas last one frame";
}

}  // namespace
}  // namespace ls::test

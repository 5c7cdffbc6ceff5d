// The real screens' layout: modal panels hide what lies behind them, and the frame-time overlay keeps
// clear of the gameplay screen's controls and the mission timer.

#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/fps_display.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

// Reads component data after the scenes load, with nothing drawn: one test looks at the alpha of
// panel images, the other compares screen rectangles at several window sizes. The checks inside
// the loops are mostly non-fatal, so one run can report several offending panels or controls.
class HudLayout : public RealContent {};

TEST_F(HudLayout, ModalPanelsAreOpaque) {
    struct Scene {
        const char* name;
        std::vector<const char*> panels;
    };
    const Scene scenes[] = {
        {"Menus",
         {"Canvas/MainMenu/namePanel/NameBox", "Canvas/settings/Box", "loadingQuality",
          "Canvas/privacyPolicy/Box", "Canvas/RatePrompt/Box", "Canvas/infoDialoge/infoDialogeMenu/Box",
          "Loading"}},
        {"StoryOne_Levels",
         {"BriefingPanel", "PausePanel", "CompletePanel", "doubleReward", "FailPanel", "skipLevel",
          "RatePanel", "Canvas/infoDialoge/infoDialogeMenu/Box", "loading"}},
        {"StoryTwo_Levels",
         {"PausePanel", "CompletePanel", "FailPanel", "skipLevel", "Canvas/infoDialoge/infoDialogeMenu/Box"}},
    };
    for (const Scene& scene : scenes) {
        game::PlayerPrefsManager::SetSMap(1);
        Load(scene.name);
        for (const char* panel : scene.panels) {
            // Object finds inactive objects too, so a panel is checked while still closed and no
            // test step has to open it.
            const auto* image = Object(panel).GetComponent<ls::UiImage>();
            ASSERT_NE(image, nullptr) << panel;
            // The comparison is exact because any alpha below 1 blends in what lies behind; only
            // the image's own colour is read.
            EXPECT_EQ(image->color.a, 1.0f) << scene.name << ": " << panel << " lets what is behind it show";
        }
    }
}

TEST_F(HudLayout, TheFrameTimeOverlayKeepsClearOfTheGameplayControlsAndTheTimer) {
    game::PlayerPrefsManager::SetSMap(1);
    game::PlayerPrefsManager::SetCurrentLevelOfStoryOne(1);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // Set before Load, whose three frames then run at this size, so the rectangles read below
        // belong to it and not to the fixture's 1280 x 720.
        ls::Ui().SetScreenSize(width, height);
        Load("StoryOne_Levels");
        for (int line = 0; line < 4; ++line) {
            // The GUI's rectangles are top-left based; the UI's bottom-left based.
            const ls::Rect overlay =
                game::FPSDisplay::LineRect(width, height, line).FlippedY(static_cast<float>(height));
            for (const char* control : {"timeBar", "pauseButton", "outlineButton", "cautionoff", "zoomSlider",
                                        "fireButton", "breathButton", "clipPanel"}) {
                const ls::Rect rect = Object(control).GetComponent<ls::RectTransform>()->screenRect();
                // Two rectangles are apart if one ends where the other begins, or earlier, on
                // either axis. Touching edges pass: an overlay ending at x = 200 clears a control
                // starting at 200, but not one starting at 199 that shares its height.
                const bool apart = overlay.xMax() <= rect.x || rect.xMax() <= overlay.x ||
                                   overlay.yMax() <= rect.y || rect.yMax() <= overlay.y;
                EXPECT_TRUE(apart) << "line " << line << " covers " << control;
            }
        }
    }
}

}  // namespace
}  // namespace longshot

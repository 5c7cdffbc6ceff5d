// Drawing meshes that share a mesh and a look in one call changes nothing that shows: the same frame of
// real levels, drawn with batching off (a call a mesh) and on, differs in at most 0.5 % of its pixels,
// at the lowest and the highest quality; and batching is what keeps the draw calls down.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"
#include "tests/e2e/game_window.h"

namespace {

struct Place {
    const char* name;
    int map;    // 0: the TownSquare demo
    int level;  // of story one (map 1 or 100) or two (map 2)
    float seconds;
};

// Test listings name the place, not the bytes of the struct.
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class BatchedFrames : public longshot::test::GameWindowTest<testing::TestWithParam<Place>> {
  protected:
    void SetUp() override { OpenGame(640, 360); }

    /// Plays headless to the place, then draws in the window.
    void Reach(const Place& place) {
        if (place.map == 0) {
            ASSERT_TRUE(app->GetSubsystem<ls::SceneManager>().LoadScene("TownSquare"));
        } else {
            ls::Profile().SetInt("Map", place.map);
            ls::Profile().SetInt(place.map == 2 ? "CurrentLevelOfStoryTwo" : "CurrentLevelOfStoryOne",
                                 place.level);
            ASSERT_TRUE(app->GetSubsystem<ls::SceneManager>().LoadScene(place.map == 2 ? "StoryTwo_Levels"
                                                                                       : "StoryOne_Levels"));
            app->RunFrames(2);
            if (place.map != 2) {
                ls::GameObject* play = ls::GameObject::Find("playButton");
                ASSERT_NE(play, nullptr);
                ls::Ui().Click(*play);
            }
        }
        app->RunFrames(static_cast<int>(place.seconds * static_cast<float>(ls::Time::TargetFrameRate())));
        ASSERT_TRUE(app->GetSubsystem<ls::RenderSystem>().Attach(window.get()));
        app->RunFrames(3);
    }

    /// Draws the frame as it stands again (the game does not move on) and reads it back.
    ls::Image Draw(bool batching, int& draws) {
        auto& render = app->GetSubsystem<ls::RenderSystem>();
        render.SetBatching(batching);
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("batched_" + std::to_string(::getpid()) + (batching ? "_on.png" : "_off.png")))
                .string();
        render.RequestScreenshot(path);
        render.OnRender();
        render.OnPresent();
        draws = render.stats().drawCalls;
        std::string error;
        std::optional<ls::Image> image = ls::LoadImage(path, error);
        std::filesystem::remove(path);
        EXPECT_TRUE(image) << error;
        return image ? *image : ls::Image{};
    }
};

TEST_P(BatchedFrames, TheSameFrameBatchedOrNotDiffersInAtMostHalfAPercentOfItsPixels) {
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
    for (int quality : {0, 5}) {
        ls::Application::Current().GetSubsystem<ls::Platform>().SetQualityLevel(quality);
        int unbatchedDraws = 0, batchedDraws = 0;
        const ls::Image before = Draw(false, unbatchedDraws);
        const ls::Image after = Draw(true, batchedDraws);
        ASSERT_EQ(before.width, after.width);
        ASSERT_EQ(before.pixels.size(), after.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i + 3 < before.pixels.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) {
                if (std::abs(before.pixels[i + c] - after.pixels[i + c]) > 8) {
                    ++differing;
                    break;
                }
            }
        }
        const double share = static_cast<double>(differing) / (before.width * before.height);
        EXPECT_LE(share, 0.005) << GetParam().name << " at quality " << quality << ": " << differing
                                << " pixels";
        EXPECT_LT(batchedDraws * 3, unbatchedDraws) << GetParam().name << ": batching leaves " << batchedDraws
                                                    << " of " << unbatchedDraws << " draw calls";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BatchedFrames,
                         testing::Values(Place{"TownSquare", 0, 0, 1.0f}, Place{"PoliceSiege", 2, 11, 9.0f},
                                         Place{"SurvivalYard", 100, 10, 16.8f}),
                         [](const testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

/*
 * Checks that a Platform keeps its quality level and screen size in range and announces a level
 * only when the stored one changes.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

namespace ls {
namespace {

TEST(PlatformTest, QualityLevelIsClampedAndEachChangeIsAnnouncedOnce) {
    Platform platform;
    std::vector<int> announced;
    const Subscription subscription =
        platform.qualityLevelChanged.Subscribe([&](int level) { announced.push_back(level); });
    // Each pair is the level asked for and the level kept. Asking for 9 stores and announces 5;
    // asking for 5 next changes nothing and stays silent, just as 0 does after -2.
    const std::vector<std::pair<int, int>> steps = {{3, 3}, {3, 3}, {9, 5}, {5, 5}, {-2, 0}, {0, 0}, {1, 1}};
    for (const auto& [asked, level] : steps) {
        platform.SetQualityLevel(asked);
        EXPECT_EQ(platform.qualityLevel(), level) << "asked " << asked;
    }
    EXPECT_EQ(announced, (std::vector<int>{3, 5, 0, 1}));
    EXPECT_EQ(kQualityLevelNames[0], "Very Low");
    EXPECT_EQ(kQualityLevelNames[kQualityLevelCount - 1], "Ultra");
}

TEST(PlatformTest, ScreenSizeStartsHeadlessAndNeverDropsBelowOnePixel) {
    Platform platform;
    EXPECT_EQ(platform.screenWidth(), 1280);
    EXPECT_EQ(platform.screenHeight(), 720);
    platform.SetScreenSize(0, -5);
    EXPECT_EQ(platform.screenWidth(), 1);
    EXPECT_EQ(platform.screenHeight(), 1);
}

}  // namespace
}  // namespace ls

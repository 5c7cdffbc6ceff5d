// Which story and level the profile plays, and the indices of a story's list: its missions, then the
// survival yard and the range; the steps from one mission to the next whatever the profile holds.

#include "game/stories/stories.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/application.h"
#include "game/profile/player_prefs_manager.h"
#include "game/stories/story.h"
#include "tests/game/story_records.h"

namespace game::test {
namespace {

using P = PlayerPrefsManager;

class StoryTest : public ::testing::Test {
  protected:
    ls::Application app;
};

TEST_F(StoryTest, TheStoredModeAndLevelNameTheStoryAndTheLevel) {
    const struct {
        int32_t map, storyOneLevel, storyTwoLevel;
        int32_t story, level;
        bool survival, firstLevel;
    } cases[] = {
        {1, 0, 5, 1, 0, false, true},  // the tutorial
        {1, 3, 0, 1, 3, false, false},
        {2, 0, 0, 2, 0, false, false},  // story two's first level is no tutorial
        {2, 0, 7, 2, 7, false, false},
        {100, 10, 0, 1, 10, true, false},  // the survival run plays in story one
        {100, 0, 0, 1, 0, true, false},
        {0, 0, 0, 0, -1, false, false},  // no mode stored: nothing is played
        {3, 0, 0, 0, -1, false, false},
    };
    for (const auto& c : cases) {
        P::SetSMap(c.map);
        P::SetCurrentLevelOfStoryOne(c.storyOneLevel);
        P::SetCurrentLevelOfStoryTwo(c.storyTwoLevel);
        SCOPED_TRACE(testing::Message()
                     << "Map " << c.map << ", levels " << c.storyOneLevel << " / " << c.storyTwoLevel);
        EXPECT_EQ(Story::Number(), c.story);
        EXPECT_EQ(Story::Level(), c.level);
        EXPECT_EQ(Story::IsSurvival(), c.survival);
        EXPECT_EQ(Story::IsFirstLevel(), c.firstLevel);
    }
}

TEST_F(StoryTest, AStorysLevelsAreItsMissionsThenItsSurvivalYardAndRange) {
    auto stories = StoriesForTests(10, 20);
    auto withRange = std::make_shared<Stories>(*stories);
    withRange->storyOne.firingRange = stories->storyTwo.levels[0];
    const StoryLevels& one = withRange->storyOne;
    EXPECT_EQ(one.count(), 10);
    EXPECT_EQ(one.survivalIndex(), 10);
    EXPECT_EQ(one.firingRangeIndex(), 11);
    EXPECT_EQ(one.At(9)->objective, "objective one 9");
    EXPECT_EQ(one.At(10)->objective, "objective one 10");  // the survival yard
    EXPECT_EQ(one.At(11)->objective, "objective two 0");   // the range
    EXPECT_EQ(one.At(12), nullptr);
    EXPECT_EQ(one.At(-1), nullptr);

    const StoryLevels& two = stories->storyTwo;
    EXPECT_EQ(two.survivalIndex(), -1);
    EXPECT_EQ(two.firingRangeIndex(), -1);
    EXPECT_EQ(two.At(20), nullptr);

    P::SetSMap(2);
    P::SetCurrentLevelOfStoryTwo(19);
    EXPECT_EQ(stories->Played()->objective, "objective two 19");
    P::SetSMap(100);
    P::SetCurrentLevelOfStoryOne(10);
    EXPECT_EQ(stories->Played()->objective, "objective one 10");
    P::SetSMap(0);
    EXPECT_EQ(stories->Played(), nullptr);
}

TEST_F(StoryTest, TheNextMissionAndTheMissionsReachedStayInTheStory) {
    const auto stories = StoriesForTests(10, 21);  // story two of 21 missions
    const StoryLevels& story = stories->storyTwo;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t level, next;
    } steps[] = {{0, 1}, {19, 20}, {20, 20}, {-5, 0}, {kMax, 20}, {std::numeric_limits<int32_t>::min(), 0}};
    for (const auto& s : steps) EXPECT_EQ(story.NextLevel(s.level), s.next) << s.level;
    const struct { int32_t reached, more; } reached[] = {{0, 1}, {20, 21}, {21, 21}, {kMax, 21}};
    for (const auto& r : reached) EXPECT_EQ(story.OneMoreReached(r.reached), r.more) << r.reached;
}

}  // namespace
}  // namespace game::test

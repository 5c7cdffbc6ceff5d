#pragma once
// Stories made in code for the flow and menu tests: story one's ten missions and its survival yard
// (index 10), story two's twenty. Level i of story one reads "objective one i", "hint one i", "fail one
// i", pays 100 + 50 i, gives 10 + i experience and costs 1 energy; story two's "... two i", 300 + 50 i,
// 20 + i and 2.

#include <memory>
#include <string>

#include "game/stories/stories.h"

namespace game::test {

inline ls::AssetRef<Stories> StoriesForTests(int storyOneLevels = 10, int storyTwoLevels = 20) {
    auto record = [](const std::string& story, int i, int cash, int experience, int energy) {
        auto level = std::make_shared<LevelRecord>();
        level->objective = "objective " + story + " " + std::to_string(i);
        level->hint = "hint " + story + " " + std::to_string(i);
        level->failText = "fail " + story + " " + std::to_string(i);
        level->cash = cash;
        level->experience = experience;
        level->energy = energy;
        return ls::AssetRef<LevelRecord>(level, "levels/story_" + story + "/level" + std::to_string(i + 1));
    };
    auto stories = std::make_shared<Stories>();
    for (int i = 0; i < storyOneLevels; ++i)
        stories->storyOne.levels.push_back(record("one", i, 100 + 50 * i, 10 + i, 1));
    stories->storyOne.survival =
        record("one", storyOneLevels, 100 + 50 * storyOneLevels, 10 + storyOneLevels, 1);
    for (int i = 0; i < storyTwoLevels; ++i)
        stories->storyTwo.levels.push_back(record("two", i, 300 + 50 * i, 20 + i, 2));
    return ls::AssetRef<Stories>(stories, "data/stories");
}

}  // namespace game::test

#pragma once
// The authored record of every level's texts and numbers in both stories: objective, hint and failure
// texts, cash reward, experience and energy cost. Story one has 11 entries (index 10 is the survival
// mode), story two 20. Shared by the gameplay scenes and the menus; never changed at run time.

#include <string>
#include <vector>

#include "engine/core/schema.h"

namespace game {

struct GameData {
    std::vector<std::string> levelObjectives_StoryOne;
    std::vector<std::string> levelHints_StoryOne;
    std::vector<std::string> levelFailText_StoryOne;
    std::vector<int32_t> levelCash_StoryOne;
    std::vector<int32_t> levelExperience_StoryOne;
    std::vector<int32_t> energyCostOfLevel_StoryOne;
    std::vector<std::string> levelObjectives_StoryTwo;
    std::vector<std::string> levelHints_StoryTwo;
    std::vector<std::string> levelFailText_StoryTwo;
    std::vector<int32_t> levelCash_StoryTwo;
    std::vector<int32_t> levelExperience_StoryTwo;
    std::vector<int32_t> energyCostOfLevel_StoryTwo;

    void Describe(ls::Schema& s);
};

}  // namespace game

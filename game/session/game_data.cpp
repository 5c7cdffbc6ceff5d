/*
 * Ties the twelve level tables of both stories to the names they carry in content, so that the
 * schema can reach them by name.
 */
#include "game/session/game_data.h"

namespace game {

void GameData::Describe(ls::Schema& s) {
    // The six lists of a story run in parallel: index 3 in each belongs to the same level, so a
    // level added to one needs its entry in the others.
    s.Field("levelObjectives_StoryOne", levelObjectives_StoryOne)
        .Field("levelHints_StoryOne", levelHints_StoryOne)
        .Field("levelFailText_StoryOne", levelFailText_StoryOne)
        .Field("levelCash_StoryOne", levelCash_StoryOne)
        .Field("levelExperience_StoryOne", levelExperience_StoryOne)
        .Field("energyCostOfLevel_StoryOne", energyCostOfLevel_StoryOne)
        .Field("levelObjectives_StoryTwo", levelObjectives_StoryTwo)
        .Field("levelHints_StoryTwo", levelHints_StoryTwo)
        .Field("levelFailText_StoryTwo", levelFailText_StoryTwo)
        .Field("levelCash_StoryTwo", levelCash_StoryTwo)
        .Field("levelExperience_StoryTwo", levelExperience_StoryTwo)
        .Field("energyCostOfLevel_StoryTwo", energyCostOfLevel_StoryTwo);
}

}  // namespace game

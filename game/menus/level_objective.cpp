#include "game/menus/level_objective.h"

#include "engine/core/schema.h"
#include "game/menus/text_typer.h"
#include "game/session/checked.h"

namespace game {

void LevelObjective::Describe(ls::Schema& s) {
    s.Field("missionCounterText", missionCounterText).Field("objectiveText", objectiveText);
    s.Field("expText", expText).Field("levelCashText", levelCashText).Field("energyCost", energyCost);
    s.Field("gameData", gameData);
    s.Operation("StopTexting", &LevelObjective::StopTexting);
}

void LevelObjective::SetObjectiveIndex(int32_t index, int32_t story) {
    const GameData* data = gameData.Get();
    if (!data) {
        ls::Log("{}: gameData is not set; no briefing", gameObject().name());
        return;
    }
    const bool one = story == 1;
    const std::string& owner = gameObject().name();
    const auto* objective = CheckedAt(one ? data->levelObjectives_StoryOne : data->levelObjectives_StoryTwo, index, owner,
                                      one ? "levelObjectives_StoryOne" : "levelObjectives_StoryTwo");
    const auto* experience = CheckedAt(one ? data->levelExperience_StoryOne : data->levelExperience_StoryTwo, index, owner,
                                       one ? "levelExperience_StoryOne" : "levelExperience_StoryTwo");
    const auto* cash = CheckedAt(one ? data->levelCash_StoryOne : data->levelCash_StoryTwo, index, owner,
                                 one ? "levelCash_StoryOne" : "levelCash_StoryTwo");
    const auto* energy = CheckedAt(one ? data->energyCostOfLevel_StoryOne : data->energyCostOfLevel_StoryTwo, index, owner,
                                   one ? "energyCostOfLevel_StoryOne" : "energyCostOfLevel_StoryTwo");
    if (!objective || !experience || !cash || !energy) return;
    counter = index;
    if (missionCounterText) missionCounterText->text = "Mission No. " + std::to_string(int64_t{index} + 1);
    if (objectiveText) objectiveText->StartTexting(*objective, 0.1f);
    if (expText) expText->text = "Exp +" + std::to_string(*experience);
    if (levelCashText) levelCashText->text = "Reward " + std::to_string(*cash);
    if (energyCost) energyCost->text = std::to_string(*energy);
}

void LevelObjective::StopTexting() {
    if (objectiveText) objectiveText->Stop();
}

}  // namespace game

/*
 * Looks up one level record and spreads its values over the briefing's texts. SetObjectiveIndex
 * returns with a log line, leaving the old texts in place, when the stories asset or the level is
 * absent. The objective goes through a TextTyper, which StopTexting can halt.
 */
#include "game/menus/level_objective.h"

#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "game/menus/text_typer.h"
#include "game/session/checked.h"

namespace game {

void LevelObjective::Describe(ls::Schema& s) {
    s.Required("missionCounterText", missionCounterText).Required("objectiveText", objectiveText);
    s.Required("expText", expText)
        .Required("levelCashText", levelCashText)
        .Required("energyCost", energyCost);
    s.Required("stories", stories);
    s.Operation("StopTexting", &LevelObjective::StopTexting);
}

void LevelObjective::SetObjectiveIndex(int32_t index, int32_t story) {
    const Stories* all = stories.Get();
    if (!all) {
        ls::Log("{}: stories is not set; no briefing", gameObject().name());
        return;
    }
    // Any number other than 1 is taken as story two, and the log below names the story by the same
    // choice.
    const StoryLevels* levels = all->Find(story == 1 ? 1 : 2);
    const LevelRecord* level = levels->At(index);
    if (!level) {
        ls::Log("{}: story {} has no level at index {} (it has {})", gameObject().name(), story == 1 ? 1 : 2,
                index, levels->scene().size());
        return;
    }
    counter = index;
    // Index 0 reads as mission 1; widening first keeps the addition from overflowing.
    if (missionCounterText) missionCounterText->text = "Mission No. " + std::to_string(int64_t{index} + 1);
    if (objectiveText) objectiveText->StartTexting(level->objective, 0.1f);
    if (expText) expText->text = "Exp +" + std::to_string(level->experience);
    if (levelCashText) levelCashText->text = "Reward " + std::to_string(level->cash);
    if (energyCost) energyCost->text = std::to_string(level->energy);
}

void LevelObjective::StopTexting() {
    if (objectiveText) objectiveText->Stop();
}

}  // namespace game

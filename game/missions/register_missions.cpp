/*
 * Ties each mission component class to the string key that content uses for it, in one pass that
 * also adds the Mission presets directly after Mission itself.
 */
#include "game/missions/register_missions.h"

#include "engine/core/component_type.h"
#include "game/missions/destroy_me.h"
#include "game/missions/level1.h"
#include "game/missions/level_fail.h"
#include "game/missions/mission.h"
#include "game/missions/mission_presets.h"
#include "game/missions/survival_mode.h"

namespace game {

void RegisterMissionTypes() {
    ls::RegisterComponent<Mission>("Mission");
    RegisterMissionPresets();
    ls::RegisterComponent<LevelFail>("LevelFail");
    ls::RegisterComponent<DestroyMe>("DestroyMe");
    ls::RegisterComponent<Level1>("Level1");
    ls::RegisterComponent<SurvivalMode>("SurvivalMode");
}

}  // namespace game

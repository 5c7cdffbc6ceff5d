#include "game/missions/register_missions.h"

#include "engine/core/component_type.h"
#include "game/missions/survival_mode.h"

namespace game {

void RegisterMissionTypes() { ls::RegisterComponent<SurvivalMode>("SurvivalMode"); }

}  // namespace game

/*
 * Binds the mission flow's component classes to the names that content uses for them, in a single
 * call that has to run before such content is loaded.
 */
#include "game/flow/register_flow.h"

#include "engine/core/component_type.h"
#include "game/flow/analytics_script.h"
#include "game/flow/briefing_view.h"
#include "game/flow/env_patch_loader.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/level_fail_wait_radial.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"

namespace game {

void RegisterFlowTypes() {
    // The quoted string is what content refers to, so changing one breaks content that still has
    // the old name.
    ls::RegisterComponent<AnalyticsScript>("AnalyticsScript");
    ls::RegisterComponent<BriefingView>("BriefingView");
    ls::RegisterComponent<EnvPatchLoader>("EnvPatchLoader");
    ls::RegisterComponent<GameStateManager>("GameStateManager");
    ls::RegisterComponent<LevelFailWaitRadial>("LeveFailWaitRadial");
    ls::RegisterComponent<LevelLoader>("LevelLoader");
    ls::RegisterComponent<LevelManager>("LevelManager");
}

}  // namespace game

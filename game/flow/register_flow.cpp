#include "game/flow/register_flow.h"

#include "engine/core/component_type.h"
#include "engine/scene/assets.h"
#include "game/flow/analytics_script.h"
#include "game/flow/env_patch_loader.h"
#include "game/flow/game_data.h"
#include "game/flow/level_loader.h"

namespace game {

void RegisterFlowTypes() {
    ls::RegisterDataAsset<GameData>("GameData");
    ls::RegisterComponent<AnalyticsScript>("AnalyticsScript");
    ls::RegisterComponent<EnvPatchLoader>("EnvPatchLoader");
    ls::RegisterComponent<LevelLoader>("LevelLoader");
}

}  // namespace game

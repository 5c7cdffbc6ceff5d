/*
 * Registers GameData as a data asset under its content name.
 */
#include "game/session/register_session.h"

#include "engine/scene/assets.h"
#include "game/session/game_data.h"

namespace game {

void RegisterSessionTypes() { ls::RegisterDataAsset<GameData>("GameData"); }

}  // namespace game

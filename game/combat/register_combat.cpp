#include "game/combat/register_combat.h"

#include "engine/core/component_type.h"
#include "game/combat/people_shouting.h"

namespace game {

void RegisterCombatTypes() { ls::RegisterComponent<PeopleShouting>("PeopleShouting"); }

}  // namespace game

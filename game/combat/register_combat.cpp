#include "game/combat/register_combat.h"

#include "engine/core/component_type.h"
#include "game/combat/barrel.h"
#include "game/combat/bodyshot_detector.h"
#include "game/combat/damage_manager.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/people_shouting.h"

namespace game {

// Ties each string to a component class. Content files refer to these strings, so changing one
// breaks the content that uses it; the type has to be registered before such content loads.
void RegisterCombatTypes() {
    ls::RegisterComponent<Barrel>("Barrel");
    ls::RegisterComponent<BodyshotDetector>("BodyshotDetector");
    ls::RegisterComponent<DamageManager>("DamageManager");
    ls::RegisterComponent<EnemyManager>("EnemyManager");
    ls::RegisterComponent<PeopleShouting>("PeopleShouting");
}

}  // namespace game

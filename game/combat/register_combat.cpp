#include "game/combat/register_combat.h"

#include "engine/core/component_type.h"
#include "engine/physics/character_controller.h"
#include "game/combat/action_after_bullet.h"
#include "game/combat/barrel.h"
#include "game/combat/bodyshot_detector.h"
#include "game/combat/damage_manager.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_fire.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/enemy_shoot.h"
#include "game/combat/hit_tyre.h"
#include "game/combat/people_shouting.h"
#include "game/combat/player_health.h"
#include "game/combat/run_when_bullet_fire.h"
#include "game/combat/tyre_rotation.h"

namespace game {

void RegisterCombatTypes() {
    ls::RegisterComponent<Barrel>("Barrel");
    ls::RegisterComponent<BodyshotDetector>("BodyshotDetector");
    ls::RegisterComponent<DamageManager>("DamageManager");
    ls::RegisterComponent<EnemyManager>("EnemyManager");
    ls::RegisterComponent<Enemy>("Enemy").Requires<ls::CharacterController>().Requires<DamageManager>();
    ls::RegisterComponent<EnemyFire>("EnemyFire");
    ls::RegisterComponent<PlayerHealth>("PlayerHealth");
    ls::RegisterComponent<EnemyShoot>("EnemyShoot");
    ls::RegisterComponent<PeopleShouting>("PeopleShouting");
    ls::RegisterComponent<RunWhenBulletFire>("RunWhenBulletFire");
    ls::RegisterComponent<ActionAfterBullet>("ActionAfterBullet");
    ls::RegisterComponent<Hit_Tyre>("Hit_Tyre");
    ls::RegisterComponent<TyreRotation>("TyreRotation");
}

}  // namespace game

#include "game/combat/perform_action_on.h"

#include "game/combat/enemy_manager.h"
#include "game/player/gun.h"

namespace game {

// The caller must keep the returned subscription for as long as it wants the calls. Values other
// than AfterEnemyDies subscribe to the shot.
ls::Subscription SubscribeToTrigger(PerformActionOn on, std::function<void()> handler) {
    if (on == PerformActionOn::AfterEnemyDies) return EnemyManager::onEnemyDead->Subscribe(std::move(handler));
    return Gun::onShootBullet->Subscribe(std::move(handler));
}

}  // namespace game

#include "game/combat/perform_action_on.h"

#include "game/combat/enemy_manager.h"

namespace game {

ls::Subscription SubscribeToTrigger(PerformActionOn on, std::function<void()> handler) {
    if (on == PerformActionOn::AfterEnemyDies) return EnemyManager::onEnemyDead->Subscribe(std::move(handler));
    // The rifle's bullet-fired event is not in the game yet.
    return {};
}

}  // namespace game

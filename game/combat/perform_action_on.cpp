/*
 * Maps the authored choice to one of two events and hands the subscription to the caller, who ends
 * it by resetting it.
 */
#include "game/combat/perform_action_on.h"

#include "game/combat/enemy_manager.h"
#include "game/session/level_session.h"

namespace game {

ls::Subscription SubscribeToTrigger(PerformActionOn on, std::function<void()> handler) {
    // Any value but AfterEnemyDies means the shot.
    if (on == PerformActionOn::AfterEnemyDies)
        return EnemyManager::onEnemyDead->Subscribe(std::move(handler));
    return LevelSession::shotFired->Subscribe(std::move(handler));
}

}  // namespace game

/*
 * Requests completion, delayed by 2.5 seconds, on the first update that finds the target dead.
 */
#include "game/missions/level_two.h"

#include "engine/core/schema.h"

namespace game {

void LevelTwo::Describe(ls::Schema& s) {
    s.Field("enemy", enemy);
}

void LevelTwo::OnUpdate() {
    if (!enemyCheck && enemy.isDead()) {
        enemyCheck = true;
        Complete(2.5f);
    }
}

}  // namespace game

/*
 * The two latches are independent: if both die in the same frame, Complete is requested first and
 * Fail right after it.
 */
#include "game/missions/level_five_a.h"

#include "engine/core/schema.h"

namespace game {

void LevelFiveA::Describe(ls::Schema& s) {
    s.Field("enemy", enemy).Field("civilian", civilian);
}

void LevelFiveA::OnUpdate() {
    if (!check && enemy.isDead()) {
        check = true;
        Complete(2);
    }
    if (!check2 && civilian.isDead()) {
        check2 = true;
        Fail(2);
    }
}

}  // namespace game

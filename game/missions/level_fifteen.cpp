/*
 * Each frame tests for the win, which is requested once, and then applies the run speed, which has
 * no latch of its own.
 */
#include "game/missions/level_fifteen.h"

#include "engine/core/schema.h"

namespace game {

void LevelFifteen::Describe(ls::Schema& s) {
    s.Field("enemy", enemy).Field("enemy1", enemy1).Field("enemy2", enemy2).Field("enemy3", enemy3);
    s.Field("enemy4", enemy4);
    s.Operation("LevelFail", &LevelFifteen::LevelFail);
}

void LevelFifteen::OnUpdate() {
    if (!check && enemy.isDead() && enemy1.isDead() && enemy2.isDead() && enemy3.isDead() && enemy4.isDead()) {
        check = true;
        Complete(2);
    }
    // Repeated every frame while the button is held, for all five, whether or not the win has been
    // requested.
    if (FireHeld())
        for (const Watched* runner : {&enemy, &enemy1, &enemy2, &enemy3, &enemy4}) ChangeRunSpeed(*runner, kRunSpeed);
}

void LevelFifteen::LevelFail() { Fail(1); }

}  // namespace game

/*
 * Judge looks at each gunman once, at his death, and either raises the counter or fails the level.
 */
#include "game/missions/level_ten.h"

#include "engine/core/schema.h"

namespace game {

void LevelTen::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2).Field("enemy3", enemy3);
    s.Operation("LevelFail", &LevelTen::LevelFail);
}

void LevelTen::OnUpdate() {
    Judge(enemy1, check1);
    Judge(enemy2, check2);
    Judge(enemy3, check3);
    // Needs all three: two headshots and one other kill leave the counter at 2, so completion is
    // never requested.
    if (!completeCheck && counter > 2) {
        completeCheck = true;
        Complete(2);
    }
}

void LevelTen::LevelFail() { Fail(1); }

void LevelTen::Judge(const Watched& enemy, bool& judged) {
    if (judged || !enemy.isDead()) return;
    judged = true;
    if (enemy.isHeadShot()) ++counter;
    else Fail(2);
}

}  // namespace game

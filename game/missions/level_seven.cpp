/*
 * `check` guards the one-time change of speed and `check2` the outcome, so firing never blocks a
 * verdict.
 */
#include "game/missions/level_seven.h"

#include "engine/core/schema.h"

namespace game {

void LevelSeven::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2).Field("enemy3", enemy3).Field("civilian1", civilian1);
    s.Field("civilian2", civilian2).Field("runningSpeed", runningSpeed);
    s.Operation("LevelFail", &LevelSeven::LevelFail);
}

void LevelSeven::OnUpdate() {
    if (!check && FireHeld()) {
        check = true;
        ChangeRunSpeed(enemy1, runningSpeed);
        ChangeRunSpeed(enemy2, runningSpeed);
        ChangeRunSpeed(enemy3, runningSpeed);
    }
    if (!check2 && enemy1.isDead() && enemy2.isDead() && enemy3.isDead()) {
        check2 = true;
        Complete(2);
    }
    // Shares its latch with the win above: when the last gunman and a civilian die in the same
    // frame, the win is taken and this test is skipped.
    if (!check2 && (civilian1.isDead() || civilian2.isDead())) {
        check2 = true;
        Fail(1.2f);
    }
}

void LevelSeven::LevelFail() { FailNow(); }

}  // namespace game

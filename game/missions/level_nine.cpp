/*
 * Watches for two unrelated events, the deaths and the first press of fire, each with its own
 * latch.
 */
#include "game/missions/level_nine.h"

#include "engine/core/schema.h"

namespace game {

void LevelNine::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2).Field("enemy1Spline", enemy1Spline);
    s.Field("enemy2Spline", enemy2Spline);
    s.Operation("LevelFail", &LevelNine::LevelFail);
}

void LevelNine::OnUpdate() {
    if (!check && enemy1.isDead() && enemy2.isDead()) {
        check = true;
        Complete(2);
    }
    // The latch matters because the button stays held over many frames, and each would otherwise
    // call StartMove again.
    if (!check3 && FireHeld()) {
        check3 = true;
        if (enemy2Spline) enemy2Spline->StartMove();
        if (enemy1Spline) enemy1Spline->StartMove();
    }
}

void LevelNine::LevelFail() { Fail(2); }

}  // namespace game

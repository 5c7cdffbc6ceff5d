/*
 * Polls for deaths until the first one settles the level; `check` then stops further verdicts.
 */
#include "game/missions/level_four.h"

#include "engine/core/schema.h"

namespace game {

void LevelFour::Describe(ls::Schema& s) {
    s.Field("civilianOne", civilianOne).Field("civilianTwo", civilianTwo);
    s.Field("civilianThree", civilianThree).Field("enemy", enemy);
    s.Operation("LevelFail", &LevelFour::LevelFail);
}

void LevelFour::OnUpdate() {
    if (check) return;
    // Comes before the gunman's test, so a civilian dying in the same frame as a headshot gunman
    // still loses.
    if (civilianOne.isDead() || civilianTwo.isDead() || civilianThree.isDead()) {
        check = true;
        Fail(2);
        return;
    }
    if (enemy.isDead()) {
        check = true;
        if (enemy.isHeadShot()) Complete(2);
        else Fail(2);
    }
}

void LevelFour::LevelFail() { Fail(1); }

}  // namespace game

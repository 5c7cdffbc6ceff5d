/*
 * Settles the level a single time, testing the gunman first, so if he and the officer die in the
 * same frame the level is won.
 */
#include "game/missions/level_two_a.h"

#include "engine/core/schema.h"

namespace game {

void LevelTwoA::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("police1", police1).Field("police1Slider", police1Slider);
}

void LevelTwoA::OnUpdate() {
    if (check) return;
    if (enemy1.isDead()) {
        check = true;
        Complete(2);
    } else if (police1.isDead() || Drained(police1Slider)) {
        check = true;
        Fail(1);
    }
}

}  // namespace game

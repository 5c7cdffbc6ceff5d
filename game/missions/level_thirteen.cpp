/*
 * Runs one chain of tests per frame, from win to loss, and stops for good once a branch has been
 * taken. The order settles ties: the fourth gunman's death wins even if an officer dies in that
 * same frame.
 */
#include "game/missions/level_thirteen.h"

#include "engine/core/schema.h"

namespace game {

void LevelThirteen::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2).Field("enemy3", enemy3).Field("enemy4", enemy4);
    s.Field("police1", police1).Field("police2", police2).Field("police3", police3).Field("police4", police4);
    s.Field("police1Slider", police1Slider).Field("police2Slider", police2Slider);
    s.Field("police3Slider", police3Slider).Field("police4Slider", police4Slider);
}

void LevelThirteen::OnUpdate() {
    if (check) return;
    if (enemy1.isDead() && enemy2.isDead() && enemy3.isDead() && enemy4.isDead()) {
        check = true;
        Complete(2);
    } else if (police1.isDead() || police2.isDead() || police3.isDead() || police4.isDead()) {
        check = true;
        // A dead officer and a drained slider lead to the same failure with the same delay.
        Fail(1);
    } else if (Drained(police1Slider) || Drained(police2Slider) || Drained(police3Slider) || Drained(police4Slider)) {
        check = true;
        Fail(1);
    }
}

}  // namespace game

/*
 * Polls the four fighters each frame until one outcome is requested, then `check` ends the polling
 * for good.
 */
#include "game/missions/level_eight.h"

#include "engine/core/schema.h"

namespace game {

void LevelEight::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2).Field("police1", police1).Field("police2", police2);
    s.Field("police1Slider", police1Slider).Field("police2Slider", police2Slider);
}

void LevelEight::OnUpdate() {
    if (check) return;
    // Tested first, so if the last gunman and an officer die within the same frame, the level is
    // won.
    if (enemy1.isDead() && enemy2.isDead()) {
        check = true;
        Complete(2);
    } else if (police1.isDead() || police2.isDead() || Drained(police1Slider) || Drained(police2Slider)) {
        check = true;
        Fail(1);
    }
}

}  // namespace game

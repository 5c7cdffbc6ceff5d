/*
 * Requests completion once, in the first frame that finds both targets dead; LevelFailed can be
 * called at any moment and leaves `check` alone.
 */
#include "game/missions/level_six_a.h"

#include "engine/core/schema.h"

namespace game {

void LevelSixA::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2);
    s.Operation("LevelFailed", &LevelSixA::LevelFailed);
}

void LevelSixA::OnUpdate() {
    if (!check && enemy1.isDead() && enemy2.isDead()) {
        check = true;
        Complete(2);
    }
}

void LevelSixA::LevelFailed() { FailNow(); }

}  // namespace game

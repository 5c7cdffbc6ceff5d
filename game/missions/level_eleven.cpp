/*
 * Polls the three targets each frame and requests completion once, with a delay argument of 2.
 * LevelFailed is a separate way out that does not touch `check`.
 */
#include "game/missions/level_eleven.h"

#include "engine/core/schema.h"

namespace game {

void LevelEleven::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2).Field("enemy3", enemy3);
    s.Operation("LevelFailed", &LevelEleven::LevelFailed);
}

void LevelEleven::OnUpdate() {
    if (!check && enemy1.isDead() && enemy2.isDead() && enemy3.isDead()) {
        check = true;
        Complete(2);
    }
}

void LevelEleven::LevelFailed() { FailNow(); }

}  // namespace game

/*
 * Requests completion with a delay of 2 seconds on the first update that finds both watched
 * characters dead, while LevelFailed skips any delay.
 */
#include "game/missions/level_twelve.h"

#include "engine/core/schema.h"

namespace game {

void LevelTwelve::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy2", enemy2);
    s.Operation("LevelFailed", &LevelTwelve::LevelFailed);
}

void LevelTwelve::OnUpdate() {
    if (!check && enemy1.isDead() && enemy2.isDead()) {
        check = true;
        Complete(2);
    }
}

void LevelTwelve::LevelFailed() { FailNow(); }

}  // namespace game

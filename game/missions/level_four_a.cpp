/*
 * Each of the three deaths has its own latch and is handled once. The gunman and the hostage
 * finish each other's pose when one of them dies; the officer's death only fails.
 */
#include "game/missions/level_four_a.h"

#include "engine/core/schema.h"

namespace game {

void LevelFourA::Describe(ls::Schema& s) {
    s.Field("enemy", enemy).Field("police", police).Field("hostage", hostage);
}

void LevelFourA::OnUpdate() {
    if (!enemyCheck && enemy.isDead()) {
        enemyCheck = true;
        FinishPose(hostage);
        Complete(2.5f);
    }
    if (!hostageCheck && hostage.isDead()) {
        hostageCheck = true;
        FinishPose(enemy);
        Fail(2);
    }
    if (!policeCheck && police.isDead()) {
        policeCheck = true;
        Fail(2);
    }
}

}  // namespace game

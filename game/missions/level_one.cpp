/*
 * Enemy and hostage are judged separately, once each. Whoever dies, the pose of the other one is
 * finished before the outcome is requested.
 */
#include "game/missions/level_one.h"

#include "engine/core/schema.h"

namespace game {

void LevelOne::Describe(ls::Schema& s) {
    s.Field("enemy", enemy).Field("hostage", hostage);
}

void LevelOne::OnUpdate() {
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
}

}  // namespace game

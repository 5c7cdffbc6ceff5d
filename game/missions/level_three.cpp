/*
 * One latch covers both outcomes, so only the first is requested. Both gunmen dead is tested first
 * and beats a civilian's death in the same frame.
 */
#include "game/missions/level_three.h"

#include "engine/core/schema.h"

namespace game {

void LevelThree::Describe(ls::Schema& s) {
    s.Field("enemyOne", enemyOne).Field("enemyTwo", enemyTwo).Field("civialianOne", civialianOne);
    s.Field("civialianTwo", civialianTwo);
}

void LevelThree::OnUpdate() {
    if (check) return;
    if (enemyOne.isDead() && enemyTwo.isDead()) {
        check = true;
        Complete(2);
    } else if (civialianOne.isDead() || civialianTwo.isDead()) {
        check = true;
        Fail(2);
    }
}

}  // namespace game

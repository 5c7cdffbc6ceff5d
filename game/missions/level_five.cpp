/*
 * Two paths decide the level: OnUpdate watches the deaths, while the trigger starts Escape, a
 * timed sequence that ends in failure.
 */
#include "game/missions/level_five.h"

#include "engine/core/schema.h"
#include "game/player/hit_zones.h"

namespace game {

void LevelFive::Describe(ls::Schema& s) {
    s.Field("enemy", enemy).Field("civialianOne", civialianOne).Field("civialianTwo", civialianTwo);
}

void LevelFive::OnUpdate() {
    if (check) return;
    if (enemy.isDead()) {
        check = true;
        Complete(2);
    } else if (civialianOne.isDead() || civialianTwo.isDead()) {
        check = true;
        Fail(1.5f);
    }
}

void LevelFive::OnTriggerEnter(ls::Collider& other) {
    if (other.gameObject().GetComponent<Hit_Body>()) StartSequence(Escape());
}

ls::Sequence LevelFive::Escape() {
    co_await ls::WaitSeconds(1.5f);
    // Looked up after the wait, not before, so a kill within those 1.5 s still cancels the escape.
    if (enemy.isDead()) co_return;
    if (ls::GameObject* runner = enemy.object()) runner->SetActive(false);
    FailNow();
}

}  // namespace game

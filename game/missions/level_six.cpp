/*
 * OnUpdate handles the kill and the first shot, while the trigger runs the parking: wheels stop at
 * once, and Park brings the gunman out after a pause.
 */
#include "game/missions/level_six.h"

#include "engine/core/schema.h"

namespace game {

void LevelSix::Describe(ls::Schema& s) {
    s.Field("enemy", enemy).Field("enemyCar", enemyCar).Field("tyres", tyres);
    s.Operation("LevelFail", &LevelSix::LevelFail);
}

void LevelSix::OnUpdate() {
    if (!check && enemy.isDead()) {
        check = true;
        Complete(2);
    }
    if (!check2 && FireHeld()) {
        check2 = true;
        ChangeRunSpeed(enemy, kRunnerSpeed);
        if (enemyCar) enemyCar->ChangeSpeed(kCarSpeed);
    }
}

void LevelSix::LevelFail() { FailNow(); }

void LevelSix::OnTriggerEnter(ls::Collider& other) {
    // Only an object that carries a path mover itself counts as the car; other colliders must not
    // stop the wheels.
    if (!other.gameObject().GetComponent<ls::PathMover>()) return;
    for (const ls::Handle<TyreRotation>& wheels : tyres)
        if (wheels) wheels->speed = 0;
    StartSequence(Park());
}

ls::Sequence LevelSix::Park() {
    co_await ls::WaitSeconds(1);
    if (ls::GameObject* gunman = enemy.object()) gunman->SetActive(true);
}

}  // namespace game

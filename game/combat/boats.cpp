/*
 * Walks every object tagged "Boat" and switches off whichever of the two components it finds, the
 * path mover and the shot runner, so a boat with only one is handled too.
 */
#include "game/combat/boats.h"

#include "engine/core/game_object.h"
#include "engine/paths/path_mover.h"
#include "game/combat/run_when_bullet_fire.h"

namespace game {

void StopBoats() {
    for (ls::GameObject* boat : ls::GameObject::FindGameObjectsWithTag("Boat")) {
        if (auto* mover = boat->GetComponent<ls::PathMover>()) {
            mover->SetEnabled(false);
            mover->Stop();
        }
        if (auto* runner = boat->GetComponent<RunWhenBulletFire>()) runner->SetEnabled(false);
    }
}

}  // namespace game

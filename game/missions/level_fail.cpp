/*
 * Tests the tag of the collider's own object, not of its root, so an untagged child of a prisoner
 * passes through.
 */
#include "game/missions/level_fail.h"

#include "engine/core/log.h"
#include "game/flow/game_state_manager.h"

namespace game {

void LevelFail::OnTriggerEnter(ls::Collider& other) {
    const ls::GameObject& entering = other.gameObject();
    ls::LogLine(entering.tag());
    if (!entering.CompareTag("Prisoner")) return;
    if (GameStateManager* gsm = GameStateManager::instance->Get()) gsm->LevelFailed();
}

}  // namespace game

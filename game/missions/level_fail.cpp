/*
 * Logs the tag before testing it, so other visitors are logged too; only the tag "Prisoner" fails
 * the level.
 */
#include "game/missions/level_fail.h"

#include "engine/core/log.h"
#include "game/session/level_session.h"

namespace game {

void LevelFail::OnTriggerEnter(ls::Collider& other) {
    const ls::GameObject& entering = other.gameObject();
    ls::LogLine(entering.tag());
    if (!entering.CompareTag("Prisoner")) return;
    LevelSession::FailNow();
}

}  // namespace game

/*
 * Passes the level's authored settings to the GameStateManager through one of two overloads,
 * chosen by haveCutScene. Without a cut scene the level goes straight to its briefing, with the
 * cut scene camera off and time stopped.
 */
#include "game/flow/level_manager.h"

#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "game/flow/game_state_manager.h"

namespace game {

void LevelManager::Describe(ls::Schema& s) {
    s.Field("useTime", useTime).Field("seconds", seconds).Field("minutes", minutes);
    s.Field("haveCutScene", haveCutScene).Field("mustWatchCutScene", mustWatchCutScene);
    s.Field("cutSceneCam", cutSceneCam).Field("playButton", playButton).Field("skipTime", skipTime);
    s.Field("playGame", playGame).Field("player", player);
    s.Operation("CutSceneCompleted", &LevelManager::CutSceneCompleted)
        .Operation("LevelFail", &LevelManager::LevelFail);
}

void LevelManager::OnStart() {
    GameStateManager* manager = GameStateManager::instance->Get();
    if (!manager) {
        ls::Log("{}: no GameStateManager in the scene; the level does not start", gameObject().name());
        return;
    }
    if (haveCutScene) {
        // Returns before the freeze below, so time runs on for the cut scene and its camera stays
        // as it is until CutSceneCompleted is called.
        manager->SetCurrentLevelObjective(useTime, seconds, minutes, mustWatchCutScene, skipTime, playGame,
                                          this, player.Get());
        return;
    }
    // Overrides the authored value: a level without a cut scene passes true here whatever the
    // content says.
    playButton = true;
    manager->SetCurrentLevelObjective(useTime, seconds, minutes, playButton, this, player.Get());
    CutSceneCompleted();
    // Frozen behind the briefing until the player starts play.
    ls::Time::SetTimeScale(0);
}

void LevelManager::CutSceneCompleted() {
    if (cutSceneCam) cutSceneCam->SetActive(false);
}

// The parameter hides the field of the same name: it is the delay before the failure, not part of
// the time limit.
void LevelManager::LevelFail(float seconds) {
    if (GameStateManager* manager = GameStateManager::instance->Get()) manager->LevelFailed(seconds);
}

}  // namespace game

// The controller as the listener of the level's session: the outcomes the lower layers decide, the
// final shot taking the screen and giving it back, and the answers they ask for.

#include "game/flow/game_state_manager.h"

namespace game {

void GameStateManager::ListenToSession() {
    sessionSubscriptions_.clear();
    sessionSubscriptions_.push_back(
        LevelSession::outcome->Subscribe([this](const LevelOutcome& decided) { OnOutcome(decided); }));
    sessionSubscriptions_.push_back(LevelSession::finalShotStarted->Subscribe([this](float hidePlayerDelay) {
        HideGameplay();
        BackgroundMusicVolume(0.0f);
        HidePlayerCameras();
        HidePlayerObjects(hidePlayerDelay);
    }));
    sessionSubscriptions_.push_back(LevelSession::finalShotEnded->Subscribe([this] {
        BackgroundMusicVolume(1.0f);
        ShowGameplay();
    }));
    sessionSubscriptions_.push_back(LevelSession::rigReturned->Subscribe([this] {
        ShowPlayerObjects();
        // Only the rig's own view: the other cameras the briefing collected (a cut scene's) stay off.
        if (!currentPlayerCameras.empty() && currentPlayerCameras.front())
            currentPlayerCameras.front()->SetActive(true);
    }));
    sessionSubscriptions_.push_back(
        LevelSession::musicVolume->Subscribe([this](float volume) { BackgroundMusicVolume(volume); }));

    const ls::Handle<GameStateManager> self(this);
    LevelSession::Answer([self] { return self && self->timeCheck; },
                         [self]() -> std::optional<int32_t> {
                             if (!self) return std::nullopt;
                             return self->GetTotalCash();
                         });
}

void GameStateManager::OnOutcome(const LevelOutcome& decided) {
    if (decided.kind == LevelOutcome::Kind::Complete) {
        if (decided.delay)
            LevelCompleted(*decided.delay);
        else
            LevelCompleted();
        return;
    }
    if (decided.reason != FailReason::Unstated) {
        HideGameplay();
        ShowFailReason(decided.reason);
    }
    if (decided.delay)
        LevelFailed(*decided.delay);
    else
        LevelFailed();
}

void GameStateManager::ShowFailReason(FailReason reason) {
    switch (reason) {
        case FailReason::InnocentKilled:
            SetKillingInfo();
            break;
        case FailReason::PolicemanKilled:
            SetKillingPoliceInfo();
            break;
        case FailReason::VestHit:
            SetBomberHit();
            break;
        case FailReason::PlayerDied:
            SetPlayerDeath();
            break;
        case FailReason::Unstated:
            break;
    }
}

}  // namespace game

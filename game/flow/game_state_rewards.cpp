// The result screens' rewarded videos: doubling the cash a completed level paid, and skipping a level
// the player cannot finish, counted as completed.

#include "game/ads/ads_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/menus/info_dialog.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

namespace {
// The video's callback can arrive after the scene has gone, so it holds a handle instead of a bare
// pointer and does nothing once the manager no longer exists.
template <class Handler>
void Offer(GameStateManager& manager, RewardedVideoType type, Handler handler) {
    ls::Handle<GameStateManager> self(&manager);
    AdsManager::OfferRewardedVideo(type, [self, handler] {
        if (GameStateManager* live = self.Get()) (live->*handler)();
    });
}
}  // namespace

void GameStateManager::DoubleRewardVideo() {
    Offer(*this, RewardedVideoType::ForCashDoubleReward, &GameStateManager::DoubleTheReward);
    if (infoDialog) infoDialog->ShowInformation("Video Failed to load", doubleReward.Get());
}

// The button goes first so that the reward cannot be doubled twice. The amount LevelCompleted paid
// is paid once more, and the label shows both together: 500 reads as 1000. The label's sum is
// 64-bit because twice a large int32_t, such as 1500000000, would not fit in 32 bits.
void GameStateManager::DoubleTheReward() {
    if (doubleRewardBtn) doubleRewardBtn->SetActive(false);
    const int32_t reward = GetTotalCash();
    PlayerPrefsManager::SetCash(reward);
    if (currentEarnedCash) currentEarnedCash->SetText("Cash earned : " + std::to_string(int64_t{reward} * 2));
    if (infoDialog) infoDialog->ShowInformation("Doubled the reward", doubleReward.Get());
}

void GameStateManager::SkipLevelWatchVideo() {
    Offer(*this, RewardedVideoType::FOrSkipLevel, &GameStateManager::SkipTheLevel);
    if (infoDialog) infoDialog->ShowInformation("Rewarded video can not loaded", skipLevel.Get());
}

// Calls the completion without a delay, so a skipped level gets the same reward, progress and
// result screen as one that was played to its end.
void GameStateManager::SkipTheLevel() {
    if (infoDialog)
        infoDialog->ShowInformation(
            "Level Completed !", std::vector<ls::GameObject*>{gameObjectiveScreen.Get(), skipLevel.Get(),
                                                              levelFailScreen.Get(), gamePauseScreen.Get()});
    LevelCompleted();
}

void GameStateManager::RewardedVideoFailed() {
    if (infoDialog) infoDialog->ShowInformation("No video found! Try again later.");
}

}  // namespace game

// The end of an attempt: completion and failure, the reward and progress, the rating prompt, the
// result screens, and the buttons that leave the scene.

#include "engine/core/application.h"
#include "engine/scene/scene_manager.h"
#include "game/combat/people_shouting.h"
#include "game/flow/analytics_script.h"
#include "game/flow/game_state_manager.h"
#include "game/menus/level_select.h"
#include "game/missions/survival_mode.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/checked.h"
#include "game/session/story_levels.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
constexpr float kResultTimeScale = 1e-7f;

void StopCrowd() {
    if (PeopleShouting* crowd = PeopleShouting::instance->Get()) crowd->StopScreaming();
}

void SetActive(ls::Handle<ls::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void GameStateManager::LevelCompleted(float time) {
    if (bgMusicAudioSource) bgMusicAudioSource->SetVolume(0);
    timeCheck = false;
    HideGameplay();
    Invoke("LevelCompleted", time);
}

void GameStateManager::LevelFailed(float time) {
    if (bgMusicAudioSource) bgMusicAudioSource->SetVolume(0);
    timeCheck = false;
    SetActive(cautionoff, false);
    Invoke("LevelFailed", time);
}

void GameStateManager::LevelCompleted() {
    if (bgMusicAudioSource) bgMusicAudioSource->SetVolume(0);
    timeCheck = false;
    *LevelSession::isGameRunning = false;

    if (P::GetRateGame() != 3 && *rateScreenCounter % 2 == 0) SetActive(gameRateScreen, true);
    ++*rateScreenCounter;

    SendLevelEvent(LevelMoment::Complete);

    switch (P::GetMap()) {
        case 1: {
            const int32_t level = P::GetCurrentLevelOfStoryOne();
            const int32_t reached = P::GetLevelsOfStory_One();
            if (int64_t{level} + 1 == reached)
                P::SetLevelsOfStory_One(OneMoreLevelReached(reached, kStoryOneLevels));
            const bool lastLevel = level > kStoryOneLevels - 2;
            if (lastLevel) P::SetLevelsOfStory_One(kStoryOneLevels);
            SetActive(nextButton, !lastLevel);
            SetActive(homeButton, lastLevel);
            SetActive(levelCompleteText, lastLevel);
            break;
        }
        case 2: {
            const int32_t level = P::GetCurrentLevelOfStoryTwo();
            const int32_t reached = P::GetLevelsOfStory_Two();
            if (int64_t{level} + 1 == reached)
                P::SetLevelsOfStory_Two(OneMoreLevelReached(reached, kStoryTwoLevels));
            if (level > kStoryTwoLevels - 2) {
                P::SetLevelsOfStory_Two(kStoryTwoLevels);
                SetActive(nextButton, false);
                SetActive(levelCompleteText, true);
            }
            break;
        }
        default: break;
    }

    const int32_t reward = GetTotalCash();
    if (currentEarnedCash) currentEarnedCash->SetText("Cash earned : " + std::to_string(reward));
    P::SetCash(reward);
    SetActive(levelCompletedScreen, true);
    if (source) source->PlayOneShot(winEffect);
    StopCrowd();
    ls::Time::SetTimeScale(kResultTimeScale);
}

void GameStateManager::LevelFailed() {
    if (bgMusicAudioSource) bgMusicAudioSource->SetVolume(0);
    timeCheck = false;
    *LevelSession::isGameRunning = false;
    SendLevelEvent(LevelMoment::Fail);
    SetActive(levelFailScreen, true);
    if (levelFailText) levelFailText->gameObject().SetActive(true);
    StopCrowd();
    ls::Time::SetTimeScale(kResultTimeScale);
    if (timesUpText) timesUpText->gameObject().SetActive(false);
}

int32_t GameStateManager::GetTotalCash() const {
    const int32_t map = P::GetMap();
    if (map == 100) {
        const SurvivalMode* survival = SurvivalMode::instance->Get();
        return survival ? survival->PrisonerCounter * 25 : 0;
    }
    const GameData* data = gameData.Get();
    if (!data) {
        ls::Log("{}: gameData is not set; the reward is 0", gameObject().name());
        return 0;
    }
    const int32_t* cash = map == 1 ? CheckedAt(data->levelCash_StoryOne, P::GetCurrentLevelOfStoryOne(), gameObject().name(), "levelCash_StoryOne")
                                   : CheckedAt(data->levelCash_StoryTwo, P::GetCurrentLevelOfStoryTwo(), gameObject().name(), "levelCash_StoryTwo");
    return cash ? *cash : 0;
}

void GameStateManager::LeaveScene(const std::string& sceneName) {
    if (!sceneName.empty()) ls::Application::Current().GetSubsystem<ls::SceneManager>().LoadSceneAsync(sceneName);
}

namespace {
// The overlay, normal speed and the menu's "open on the level list" flag come first for every way out.
void BeginLeaving(ls::Handle<ls::GameObject>& loading) {
    SetActive(loading, true);
    ls::Time::SetTimeScale(1);
    P::SetNext(3);
}
}  // namespace

void GameStateManager::RetryButton() {
    BeginLeaving(loading);
    const int32_t map = P::GetMap();
    if (map == 1 || map == 100) LeaveScene(gameplaySceneOneName);
    else if (map == 2) LeaveScene(gameplaySceneTwoName);
}

void GameStateManager::NextButton() {
    BeginLeaving(loading);
    const int32_t map = P::GetMap();
    if (map == 1) P::SetCurrentLevelOfStoryOne(NextLevelIndex(P::GetCurrentLevelOfStoryOne(), kStoryOneLevels));
    else if (map == 2) P::SetCurrentLevelOfStoryTwo(NextLevelIndex(P::GetCurrentLevelOfStoryTwo(), kStoryTwoLevels));
    *LevelSelect::showLevelSelection = true;
    // The next level lives in the scene of its own story.
    LeaveScene(map == 2 ? gameplaySceneTwoName : gameplaySceneOneName);
}

void GameStateManager::MainMenuButton() {
    BeginLeaving(loading);
    *LevelSelect::showLevelSelection = false;
    LeaveScene(canvasSceneName);
}

void GameStateManager::LevelsButton() {
    BeginLeaving(loading);
    *LevelSelect::showLevelSelection = P::GetMap() != 100;
    LeaveScene(canvasSceneName);
}

}  // namespace game

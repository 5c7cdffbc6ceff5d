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
#include "game/stories/story.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
// At 1e-7 a real second moves scaled time by a ten-millionth of a second, so play is all but
// frozen behind a result screen while the scale stays above zero.
constexpr float kResultTimeScale = 1e-7f;

void StopCrowd() {
    if (PeopleShouting* crowd = PeopleShouting::instance->Get()) crowd->StopScreaming();
}

void SetActive(ls::Handle<ls::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// The outcome in two steps: music, timeCheck and gameplay go off at once, and the overload without
// arguments follows after `time`. The session is answered with timeCheck, so that answer is
// already false during the delay.
void GameStateManager::LevelCompleted(float time) {
    if (bgMusicAudioSource) bgMusicAudioSource->SetVolume(0);
    timeCheck = false;
    HideGameplay();
    Invoke("LevelCompleted", time);
}

// Unlike the delayed completion, this does not hide the gameplay itself; OnOutcome does so
// beforehand when the failure has a stated reason.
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

    // The counter rises with each completion, whether or not the prompt appears, so the prompt
    // comes at 0, 2, 4 and so on until the stored rating is 3.
    if (P::GetRateGame() != 3 && *rateScreenCounter % 2 == 0) SetActive(gameRateScreen, true);
    ++*rateScreenCounter;

    SendLevelEvent(LevelMoment::Complete);

    // Finishing the furthest level reached opens the next; the story's last level ends the story.
    const StoryLevels* story = stories ? stories->Find(Story::Number()) : nullptr;
    if (story && !Story::IsSurvival()) {
        // `level` counts from 0 and `reached` from 1: in the fifth level, level is 4 and the
        // furthest level reached is 5.
        const int32_t level = Story::Level();
        const bool one = Story::Number() == 1;
        const int32_t reached = one ? P::GetLevelsOfStory_One() : P::GetLevelsOfStory_Two();
        auto setReached = [one](int32_t value) {
            one ? P::SetLevelsOfStory_One(value) : P::SetLevelsOfStory_Two(value);
        };
        // Only the furthest level moves the progress: with 5 reached, finishing level index 4
        // gives 4 + 1 == 5, while replaying index 2 gives 3 and changes nothing. The sum is 64-bit
        // so that a huge stored index cannot overflow.
        if (int64_t{level} + 1 == reached) setReached(story->OneMoreReached(reached));
        // With 10 levels the last index is 9, the first one above 10 - 2 = 8.
        const bool lastLevel = level > story->count() - 2;
        if (lastLevel) setReached(story->count());
        // Story one sets these objects both ways on each completion. The other branch touches them
        // only after the last level and otherwise leaves them as they are.
        if (one) {
            SetActive(nextButton, !lastLevel);
            SetActive(homeButton, lastLevel);
            SetActive(levelCompleteText, lastLevel);
        } else if (lastLevel) {
            SetActive(nextButton, false);
            SetActive(levelCompleteText, true);
        }
    }

    const int32_t reward = GetTotalCash();
    if (currentEarnedCash) currentEarnedCash->SetText("Cash earned : " + std::to_string(reward));
    // DoubleTheReward later makes this same call with the same amount, so both must take it from
    // GetTotalCash.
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

// The reward of this attempt, not the player's balance. Survival is tested first because it pays
// by the counter, not by a level record: a counter of 8 gives 8 * 25 = 200. Without a survival
// object, a story or a level record the reward is 0.
int32_t GameStateManager::GetTotalCash() const {
    if (Story::IsSurvival()) {
        const SurvivalMode* survival = SurvivalMode::instance->Get();
        return survival ? survival->PrisonerCounter * 25 : 0;
    }
    if (Story::Number() == 0) return 0;
    const LevelRecord* level = PlayedLevel();
    return level ? level->cash : 0;
}

void GameStateManager::LeaveScene(const std::string& sceneName) {
    if (!sceneName.empty())
        ls::Application::Current().GetSubsystem<ls::SceneManager>().LoadSceneAsync(sceneName);
}

namespace {
// The overlay, normal speed and the menu's "open on the level list" flag come first for every way out.
void BeginLeaving(ls::Handle<ls::GameObject>& loading) {
    SetActive(loading, true);
    // The result screens leave time almost stopped, and the scale is not tied to a scene, so it
    // has to be restored before the next one loads.
    ls::Time::SetTimeScale(1);
    P::SetNext(3);
}
}  // namespace

// The stored level is left alone, so LevelLoader brings up the same level when the scene starts
// again.
void GameStateManager::RetryButton() {
    BeginLeaving(loading);
    if (Story::Number() == 1)
        LeaveScene(gameplaySceneOneName);
    else if (Story::Number() == 2)
        LeaveScene(gameplaySceneTwoName);
}

// The stored level has to move on before the scene loads, because LevelLoader reads it on start.
// The map picks the scene, while the story number picks the list that gives the next level.
void GameStateManager::NextButton() {
    BeginLeaving(loading);
    const int32_t map = P::GetMap();
    if (map == kStoryOneMap || map == kStoryTwoMap)
        if (const StoryLevels* story = stories ? stories->Find(Story::Number()) : nullptr)
            Story::SetLevelOf(Story::Number(), story->NextLevel(Story::Level()));
    *LevelSelect::showLevelSelection = true;
    // The next level lives in the scene of its own story.
    LeaveScene(map == kStoryTwoMap ? gameplaySceneTwoName : gameplaySceneOneName);
}

void GameStateManager::MainMenuButton() {
    BeginLeaving(loading);
    *LevelSelect::showLevelSelection = false;
    LeaveScene(canvasSceneName);
}

// Survival has no level list to return to, so the menu opens without it. LevelLoader also calls
// this when the stored index matches no level of the scene.
void GameStateManager::LevelsButton() {
    BeginLeaving(loading);
    *LevelSelect::showLevelSelection = !Story::IsSurvival();
    LeaveScene(canvasSceneName);
}

}  // namespace game

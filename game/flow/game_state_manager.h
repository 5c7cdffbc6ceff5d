#pragma once
// The controller of one attempt at one level: the briefing, the start of play, the countdown, the
// pause screen, the player's rig and cameras, the outcome with its reward and progress, the result
// screens with their rewarded videos (a doubled reward, a skipped level), the way out of the scene,
// and the HUD's message line, sound switches and outline button.
// One per gameplay scene, reached through `instance` here and, from the layers below, through the
// level's session (game/session/level_session.h), whose events it hears. It drives the global time
// scale: 1 while the cut scene runs and while playing, 0 while a briefing waits and while paused, 1e-7
// on the result screens.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/graphics.h"
#include "engine/ui/toggle.h"
#include "game/combat/target_outline.h"
#include "game/session/level_session.h"
#include "game/stories/stories.h"

namespace game {

class InfoDialog;
class LevelManager;
class SensitivitySettings;

class GameStateManager : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<GameStateManager>> instance;
    /// Completions in this run of the application, starting at 1; the rating prompt comes with every
    /// second one.
    static inline ls::AppStatic<int32_t> rateScreenCounter{1};

    ls::Handle<ls::AudioSource> buttonAudioSource;
    ls::Handle<ls::AudioSource> bgMusicAudioSource;
    /// The stories' lists, whose level records give the briefing's texts and the reward.
    ls::AssetRef<Stories> stories;
    ls::Handle<ls::GameObject> gameObjectiveScreen;
    ls::Handle<ls::GameObject> skipButton;
    ls::Handle<ls::GameObject> playButton;
    ls::Handle<ls::Text> objectiveTextTyperwithOutCutScene;
    ls::Handle<ls::Text> hintText;
    ls::Handle<ls::Text> levelFailText;
    ls::Handle<ls::GameObject> pauseButton;
    ls::Handle<ls::GameObject> timeBar;
    ls::Handle<ls::GameObject> gameplayScreen;
    ls::Handle<ls::GameObject> outlineButton;
    ls::Handle<ls::Text> timeText;
    ls::Handle<ls::Text> hintTextGameplay;
    ls::Handle<ls::Text> killingInfoText;
    ls::Handle<ls::GameObject> cautionoff;
    float seconds = 59;
    float minutes = 0;
    std::vector<ls::Handle<ls::GameObject>> currentPlayerObjects;
    std::vector<ls::Handle<ls::GameObject>> currentPlayerCameras;
    ls::Handle<ls::AudioSource> source;
    ls::AssetRef<ls::AudioClip> winEffect;
    ls::AssetRef<ls::AudioClip> loseEffect;
    ls::AssetRef<ls::AudioClip> alarm;
    ls::Handle<ls::GameObject> gamePauseScreen;
    ls::Handle<SensitivitySettings> sensitivity;
    ls::Handle<ls::Toggle> ambientSound;
    ls::Handle<ls::Toggle> ambientMusic;
    ls::Handle<ls::GameObject> levelCompletedScreen;
    ls::Handle<ls::GameObject> gameRateScreen;
    ls::Handle<ls::Text> currentEarnedCash;
    ls::Handle<ls::GameObject> nextButton;
    ls::Handle<ls::GameObject> homeButton;
    ls::Handle<ls::GameObject> levelCompleteText;
    ls::Handle<ls::GameObject> doubleRewardBtn;
    ls::Handle<ls::GameObject> levelFailScreen;
    ls::Handle<ls::Text> timesUpText;
    ls::Handle<ls::GameObject> skipLevel;
    ls::Handle<ls::GameObject> doubleReward;
    ls::Handle<InfoDialog> infoDialog;
    std::string canvasSceneName = "Menus";
    std::string gameplaySceneOneName = "StoryOne_Levels";
    std::string gameplaySceneTwoName = "StoryTwo_Levels";
    ls::Handle<ls::GameObject> loading;

    // Run-time state: set while playing, never authored, so not in the schema.
    ls::Handle<LevelManager> currentActiveLevel;
    bool outlineCheck = false;
    bool useTimeLimit = false;
    ls::Handle<ls::GameObject> currentPlayer;
    bool alarmCheck = false;
    bool timeCheck = false;

    void Describe(ls::Schema& s);

    void OnCreate();
    void OnEnable();
    void OnStart();
    void OnUpdate();

    // Briefing and play.
    /// A level with a cut scene: the briefing shows while the cut scene runs; unless it must be
    /// watched, the play button comes after `skipTime` seconds and play starts after `playTime`.
    void SetCurrentLevelObjective(bool useTime, float seconds, float minutes, bool mustWatchCutscene,
                                  float skipTime, float playTime, LevelManager* level,
                                  ls::GameObject* player);
    /// A level without one: the briefing waits, with its play button when `usePlayButton`.
    void SetCurrentLevelObjective(bool useTime, float seconds, float minutes, bool usePlayButton,
                                  LevelManager* level, ls::GameObject* player);
    void CutSceneComplete();
    void PlayGame();
    void OkButton();
    void PauseGame();
    void ResumeGame();
    void HideGameplay();
    void ShowGameplay();
    void ShowPlayerObjects();
    void ShowPlayerCameras();
    void HidePlayerObjects();
    void HidePlayerCameras();
    void HidePlayerObjects(float delay);
    void HidePlayerCameras(float delay);
    void InitializeSettings();
    void TurnSound();
    void TurnMusic();

    // Outcome and the way out.
    void LevelCompleted(float time);
    void LevelCompleted();
    void LevelFailed(float time);
    void LevelFailed();
    /// The reward of the attempt for the stored mode.
    int32_t GetTotalCash() const;
    void RetryButton();
    void NextButton();
    void MainMenuButton();
    void LevelsButton();

    // Rewarded videos of the result screens: the doubled reward and the skipped level.
    void DoubleRewardVideo();
    void DoubleTheReward();
    void SkipLevelWatchVideo();
    void SkipTheLevel();
    void RewardedVideoFailed();

    // The HUD's message line, switches and outline button.
    void SetKillingInfo();
    void SetKillingPoliceInfo();
    void SetBomberHit();
    void SetPlayerDeath();
    void HideKillingInfo();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void BackgroundMusicVolume(float volume);
    void OnClick_ToggleOutline();
    void SetTrue(ls::GameObject* target);
    void SetFalse(ls::GameObject* target);
    void ToggleObject(ls::GameObject* target);

    /// The countdown as "mm:ss" for `minutes` and `seconds` left (exposed for the HUD's tests).
    static std::string CountdownText(float minutes, float seconds);

  private:
    void BeginBriefing(bool useTime, float seconds, float minutes, LevelManager* level,
                       ls::GameObject* player);
    void GetPlayerGameObjects();
    void FillBriefingTexts();
    /// The record of the level the profile plays, or nullptr after one log line.
    const LevelRecord* PlayedLevel() const;
    void PrepareFirstLevelTutorial();
    void TimeDown();
    void TimeFailed();
    void ShowMessage(const char* message);
    void LeaveScene(const std::string& sceneName);
    void SetActiveAll(const std::vector<ls::Handle<ls::GameObject>>& objects, bool active);
    ls::Sequence OutlineBlink();
    void ListenToSession();
    void OnOutcome(const LevelOutcome& decided);
    void ShowFailReason(FailReason reason);

    std::vector<ls::Subscription> sessionSubscriptions_;

    TargetOutline targetOutline;
};

}  // namespace game

// The briefing, the start of play, the countdown, the pause screen and the player's rig.

#include "game/flow/game_state_manager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/flow/level_manager.h"
#include "game/menus/info_dialog.h"
#include "game/player/fps_controller.h"
#include "game/player/player_ui_manager.h"
#include "game/player/sensitivity_settings.h"
#include "game/player/tutorial_level_one.h"
#include "game/profile/player_prefs_manager.h"
#include "game/stories/story.h"

namespace game {

using P = PlayerPrefsManager;

// The strings are the names that data outside the code knows these members by, so a member can be
// renamed in C++ as long as its string stays.
void GameStateManager::Describe(ls::Schema& s) {
    s.Field("buttonAudioSource", buttonAudioSource).Field("bgMusicAudioSource", bgMusicAudioSource);
    s.Required("stories", stories).Field("gameObjectiveScreen", gameObjectiveScreen);
    s.Field("skipButton", skipButton).Field("playButton", playButton);
    s.Field("objectiveTextTyperwithOutCutScene", objectiveTextTyperwithOutCutScene)
        .Field("hintText", hintText);
    s.Field("levelFailText", levelFailText);
    s.Field("pauseButton", pauseButton).Field("timeBar", timeBar).Field("gameplayScreen", gameplayScreen);
    s.Field("outlineButton", outlineButton);
    s.Field("timeText", timeText)
        .Field("hintTextGameplay", hintTextGameplay)
        .Required("killingInfoText", killingInfoText);
    // Authored `seconds` and `minutes` hold only until BeginBriefing, which overwrites both with
    // the level's own.
    s.Field("cautionoff", cautionoff).Field("seconds", seconds).Field("minutes", minutes);
    // Objects and cameras authored in these lists stay in them: GetPlayerGameObjects appends and
    // clears nothing. An authored `source` does not last, since OnStart replaces it.
    s.Field("currentPlayerObjects", currentPlayerObjects);
    s.Field("currentPlayerCameras", currentPlayerCameras).Field("source", source);
    s.Field("winEffect", winEffect).Field("loseEffect", loseEffect).Field("alarm", alarm);
    s.Field("gamePauseScreen", gamePauseScreen);
    s.Field("sensitivity", sensitivity)
        .Field("ambientSound", ambientSound)
        .Field("ambientMusic", ambientMusic);
    s.Field("levelCompletedScreen", levelCompletedScreen).Field("gameRateScreen", gameRateScreen);
    s.Field("currentEarnedCash", currentEarnedCash)
        .Field("nextButton", nextButton)
        .Field("homeButton", homeButton);
    s.Field("levelCompleteText", levelCompleteText).Field("doubleRewardBtn", doubleRewardBtn);
    s.Field("levelFailScreen", levelFailScreen).Field("timesUpText", timesUpText);
    // The dialog's key is "infoDialoge", spelled unlike the member, and data has to use the key's
    // spelling.
    s.Field("skipLevel", skipLevel).Field("doubleReward", doubleReward).Field("infoDialoge", infoDialog);
    s.Field("canvasSceneName", canvasSceneName).Field("gameplaySceneOneName", gameplaySceneOneName);
    s.Field("gameplaySceneTwoName", gameplaySceneTwoName).Field("loading", loading);

    using G = GameStateManager;
    // CutSceneComplete, PlayGame, HidePlayerObjects and HidePlayerCameras are also started by name
    // through Invoke below, so a rename has to change those strings too.
    s.Operation("CutSceneComplete", &G::CutSceneComplete).Operation("PlayGame", &G::PlayGame);
    s.Operation("OkButton", &G::OkButton)
        .Operation("PauseGame", &G::PauseGame)
        .Operation("ResumeGame", &G::ResumeGame);
    s.Operation("HideGameplay", &G::HideGameplay).Operation("ShowGameplay", &G::ShowGameplay);
    s.Operation("ShowPlayerObjects", &G::ShowPlayerObjects)
        .Operation("ShowPlayerCameras", &G::ShowPlayerCameras);
    // Overloads taking a delay share the name; the cast picks each one.
    using NoArg = void (G::*)();
    using Delayed = void (G::*)(float);
    s.Operation("HidePlayerObjects", static_cast<NoArg>(&G::HidePlayerObjects));
    s.Operation("HidePlayerCameras", static_cast<NoArg>(&G::HidePlayerCameras));
    s.Operation("HidePlayerObjects", static_cast<Delayed>(&G::HidePlayerObjects));
    s.Operation("HidePlayerCameras", static_cast<Delayed>(&G::HidePlayerCameras));
    s.Operation("InitializeSettings", &G::InitializeSettings).Operation("TurnSound", &G::TurnSound);
    s.Operation("TurnMusic", &G::TurnMusic);
    s.Operation("LevelCompleted", static_cast<NoArg>(&G::LevelCompleted));
    s.Operation("LevelCompleted", static_cast<Delayed>(&G::LevelCompleted));
    s.Operation("LevelFailed", static_cast<NoArg>(&G::LevelFailed));
    s.Operation("LevelFailed", static_cast<Delayed>(&G::LevelFailed));
    s.Operation("RetryButton", &G::RetryButton).Operation("NextButton", &G::NextButton);
    s.Operation("MainMenuButton", &G::MainMenuButton).Operation("LevelsButton", &G::LevelsButton);
    s.Operation("SetKillingInfo", &G::SetKillingInfo)
        .Operation("SetKillingPoliceInfo", &G::SetKillingPoliceInfo);
    s.Operation("SetBomberHit", &G::SetBomberHit).Operation("SetPlayerDeath", &G::SetPlayerDeath);
    s.Operation("HideKillingInfo", &G::HideKillingInfo);
    s.Operation("Set_AmbientSound", &G::Set_AmbientSound).Operation("Set_AmbientMusic", &G::Set_AmbientMusic);
    s.Operation("BackgroundMusicVolume", &G::BackgroundMusicVolume);
    s.Operation("OnClick_ToggleOutline", &G::OnClick_ToggleOutline);
    s.Operation("DoubleRewardVideo", &G::DoubleRewardVideo).Operation("DoubleTheReward", &G::DoubleTheReward);
    s.Operation("SkipLevelWatchVideo", &G::SkipLevelWatchVideo).Operation("SkipTheLevel", &G::SkipTheLevel);
    s.Operation("RewardedVideoFailed", &G::RewardedVideoFailed);
    s.Operation("SetTrue", &G::SetTrue)
        .Operation("SetFalse", &G::SetFalse)
        .Operation("ToggleObject", &G::ToggleObject);
}

// The newest manager takes over `instance` without a check for an earlier one, so each gameplay
// scene's own manager is the one reached.
void GameStateManager::OnCreate() {
    instance = ls::Handle<GameStateManager>(this);
    ListenToSession();
}

// Runs on every enable, so the switches are read again from the stored preferences each time the
// object comes back.
void GameStateManager::OnEnable() { InitializeSettings(); }

// Puts the HUD away until OkButton brings it back. `timeCheck` stays false through the briefing,
// which keeps TimeDown from counting before play starts.
void GameStateManager::OnStart() {
    ls::Time::SetTargetFrameRate(30);
    timeCheck = false;
    outlineCheck = false;
    source = ls::Handle<ls::AudioSource>(GetComponent<ls::AudioSource>());
    if (timeBar) timeBar->SetActive(false);
    if (pauseButton) pauseButton->SetActive(false);
    if (gameplayScreen) gameplayScreen->SetActive(false);
    if (hintTextGameplay) hintTextGameplay->gameObject().SetActive(false);
}

void GameStateManager::OnUpdate() {
    // The limit is tested here and `timeCheck` inside TimeDown; the clock moves only when both are
    // true.
    if (useTimeLimit) TimeDown();
    if (ls::Input().backKeyDown()) PauseGame();
    targetOutline.Show(outlineCheck);
}

// A stored 3 means on and any other value shows as off. The toggles are filled without notifying,
// so loading the settings does not count as the player changing them.
void GameStateManager::InitializeSettings() {
    if (ambientSound) ambientSound->SetIsOnWithoutNotify(P::GetAmbientSound() == 3);
    if (ambientMusic) ambientMusic->SetIsOnWithoutNotify(P::GetAmbientMusic() == 3);
    if (sensitivity) sensitivity->Init();
    // These two read the toggles, not the preferences, so they have to come after the toggles are
    // filled.
    TurnSound();
    TurnMusic();
}

// A missing toggle counts as off and silences the buttons' audio object; TurnMusic follows the
// same rule.
void GameStateManager::TurnSound() {
    if (buttonAudioSource) buttonAudioSource->gameObject().SetActive(ambientSound && ambientSound->isOn());
}

void GameStateManager::TurnMusic() {
    if (bgMusicAudioSource) bgMusicAudioSource->gameObject().SetActive(ambientMusic && ambientMusic->isOn());
}

// ---------------------------------------------------------------------------------------------------
// Briefing

void GameStateManager::SetCurrentLevelObjective(bool useTime, float seconds_, float minutes_,
                                                bool mustWatchCutscene, float skipTime, float playTime,
                                                LevelManager* level, ls::GameObject* player) {
    BeginBriefing(useTime, seconds_, minutes_, level, player);
    FillBriefingTexts();
    // With `skipTime` 3 and `playTime` 10 the play button is asked for after 3 seconds and play
    // after 10. When the cut scene must be watched nothing is scheduled, and play waits for a call
    // from elsewhere.
    if (!mustWatchCutscene) {
        Invoke("CutSceneComplete", skipTime);
        Invoke("PlayGame", playTime);
    }
}

void GameStateManager::SetCurrentLevelObjective(bool useTime, float seconds_, float minutes_,
                                                bool usePlayButton, LevelManager* level,
                                                ls::GameObject* player) {
    BeginBriefing(useTime, seconds_, minutes_, level, player);
    if (skipButton) skipButton->SetActive(false);
    // Without `usePlayButton` the button is left in whatever state it had, not hidden.
    if (usePlayButton && playButton) playButton->SetActive(true);
    FillBriefingTexts();
}

// The part both kinds of briefing share. The time scale is put back to 1 first, since a pause
// leaves it at 0.
void GameStateManager::BeginBriefing(bool useTime, float seconds_, float minutes_, LevelManager* level,
                                     ls::GameObject* player) {
    ls::Time::SetTimeScale(1);
    seconds = seconds_;
    minutes = minutes_;
    currentActiveLevel = ls::Handle<LevelManager>(level);
    useTimeLimit = useTime;
    currentPlayer = ls::Handle<ls::GameObject>(player);
    // Reads `currentPlayer`, so it has to follow the assignment above.
    GetPlayerGameObjects();
    if (gameObjectiveScreen) gameObjectiveScreen->SetActive(true);
}

// Fills the lists that the Show and Hide methods below switch. Nothing is cleared first, so a
// second briefing on the same manager would add the same entries again.
void GameStateManager::GetPlayerGameObjects() {
    ls::GameObject* rig = currentPlayer.Get();
    // A null rig also ends up with no motor, so one test covers both a missing rig and a rig
    // without the controller.
    FPSController* motor = rig ? rig->GetComponent<FPSController>() : nullptr;
    if (!motor) {
        ls::Log("{}: the player rig {} has no FPSController; its objects and cameras are not collected",
                gameObject().name(), rig ? rig->name() : "(none)");
        return;
    }
    // The body is `FPSmain` where the controller names one, otherwise the rig itself.
    ls::GameObject* body = motor->FPSmain ? motor->FPSmain.Get() : rig;
    currentPlayerObjects.emplace_back(body);
    // The body's first child is taken as a camera object by its position, so the order of the
    // children matters. The search below may list it a second time, which only sets the same state
    // twice.
    if (body->transform().childCount() > 0)
        currentPlayerCameras.emplace_back(&body->transform().GetChild(0)->gameObject());
    // Every camera on an active object, switched on or not: the cut-scene camera may be off yet.
    for (ls::Camera* camera : ls::Application::Current().FindObjectsOfType<ls::Camera>(true))
        currentPlayerCameras.emplace_back(&camera->gameObject());
}

// Null is an expected answer: callers test it and leave their texts alone, so a level without a
// record can still be played.
const LevelRecord* GameStateManager::PlayedLevel() const {
    const Stories* all = stories.Get();
    if (!all) {
        ls::Log("{}: stories is not set; the level has no texts and pays nothing", gameObject().name());
        return nullptr;
    }
    const LevelRecord* level = all->Played();
    if (!level)
        ls::Log("{}: story {} has no level at index {}", gameObject().name(), Story::Number(),
                Story::Level());
    return level;
}

void GameStateManager::FillBriefingTexts() {
    // Number 0 has no texts to fill; leaving before PlayedLevel also spares the log line it would
    // write for a missing level.
    if (Story::Number() == 0) return;
    const LevelRecord* level = PlayedLevel();
    if (!level) return;
    if (objectiveTextTyperwithOutCutScene) objectiveTextTyperwithOutCutScene->SetText(level->objective);
    if (hintText) hintText->SetText(level->hint);
    // The survival run's failure screen keeps its own text.
    if (levelFailText && !Story::IsSurvival()) levelFailText->SetText(level->failText);
}

void GameStateManager::CutSceneComplete() {
    if (playButton) playButton->SetActive(true);
}

// The timed start goes through the same steps as OkButton, so both ways into play leave the same
// state.
void GameStateManager::PlayGame() { OkButton(); }

// ---------------------------------------------------------------------------------------------------
// Play

void GameStateManager::OkButton() {
    // The one place where an attempt goes from briefing to play: it starts the clock, marks the
    // session as running and swaps the briefing screen for the HUD.
    ls::Time::SetTimeScale(1);
    timeCheck = true;
    *LevelSession::isGameRunning = true;
    if (timeBar) timeBar->SetActive(useTimeLimit);
    if (pauseButton) pauseButton->SetActive(true);
    if (gameObjectiveScreen) gameObjectiveScreen->SetActive(false);
    if (hintTextGameplay) hintTextGameplay->gameObject().SetActive(true);

    // The story test comes first for the same reason as in FillBriefingTexts: PlayedLevel would
    // log a missing level.
    if (hintTextGameplay && Story::Number() != 0)
        if (const LevelRecord* level = PlayedLevel()) hintTextGameplay->SetText(level->hint);
    if (gameplayScreen) gameplayScreen->SetActive(true);
    if (Story::IsFirstLevel()) PrepareFirstLevelTutorial();
    // The level hears that the cut scene is over before the rig is switched on. The rig comes
    // last, and its becoming active is what makes BriefingView remove its camera.
    if (LevelManager* level = currentActiveLevel.Get()) level->CutSceneCompleted();
    if (currentPlayer) currentPlayer->SetActive(true);
}

// Sets the first level's screen for its lesson. The tutorial and the player's UI are looked up
// separately and each part is tested, so a scene that lacks some of them still gets the rest.
void GameStateManager::PrepareFirstLevelTutorial() {
    TutorialLevelOne* tutorial = TutorialLevelOne::instance->Get();
    PlayerUIManager* ui = PlayerUIManager::instance->Get();
    // The tutorial watches the first level's view for the swipe: the level is made with the scene, so the
    // scene cannot name it.
    if (tutorial && !tutorial->PlayerFpsLvl1)
        if (ls::GameObject* rig = currentPlayer.Get())
            if (const FPSController* motor = rig->GetComponent<FPSController>())
                tutorial->PlayerFpsLvl1 = motor->FPSmain ? motor->FPSmain : ls::Handle<ls::GameObject>(rig);
    if (tutorial && tutorial->FirstHand) tutorial->FirstHand->SetActive(true);
    if (ui && ui->slider) ui->slider->gameObject().SetActive(false);
    if (tutorial && tutorial->fireButton) tutorial->fireButton->SetActive(false);
    if (tutorial && tutorial->reloadButton) tutorial->reloadButton->SetActive(false);
    // The hand that points at the fire button comes with the button (the first zoom), not before: with
    // the button hidden it would point at nothing.
    if (tutorial && tutorial->SecondHand) tutorial->SecondHand->SetActive(false);
}

// For example, 1 and 42.7 give "01:42", 12 and 5 give "12:05", and 1.5 and 7.9 give "01.5:07".
std::string GameStateManager::CountdownText(float minutes_, float seconds_) {
    // Minutes in their shortest form ("2", "1.5"), seconds as whole seconds never below 0; each with a
    // leading 0 under 10.
    std::string minutesPart = fmt::format("{}", minutes_);
    if (minutes_ < 10) minutesPart = "0" + minutesPart;
    // (NaN and past an int: shown as 0 and as the most an int holds, never cast undefined.)
    constexpr float kMostShown = 2147483520.0f;  // the largest float below 2^31
    // The comparison with 0 is false for NaN and for negative values, so both take the 0 branch
    // and never reach the cast.
    const int wholeSeconds = seconds_ > 0 ? static_cast<int>(std::min(std::trunc(seconds_), kMostShown)) : 0;
    std::string secondsPart = std::to_string(wholeSeconds);
    if (wholeSeconds < 10) secondsPart = "0" + secondsPart;
    return minutesPart + ":" + secondsPart;
}

// Runs once a frame. Seconds run down to 0 or just below, and the next frame borrows from the
// minutes; the alarm and the failure are then judged on the values this frame left.
void GameStateManager::TimeDown() {
    if (!timeCheck) return;
    if (seconds > 0) {
        seconds -= ls::Time::DeltaTime();
        if (timeText) timeText->SetText(CountdownText(minutes, seconds));
    } else {
        // The borrow: 2 minutes and 0 seconds become 1 minute and 59 seconds. The text is not
        // rewritten in this branch, so it changes on the next frame.
        seconds = 59;
        if (minutes >= 1) {
            minutes -= 1;
        } else {
            // Reached with less than a whole minute to borrow. A fraction such as 0.5 is dropped
            // to 0, which lets the failure test below pass in the same frame.
            seconds = 0;
            minutes = 0;
            if (timeText) timeText->SetText("0:00");
        }
    }
    // Minutes must be used up as well, so 1:05 stays quiet and 0:10 sounds. `alarmCheck` keeps it
    // to one sound; a level that starts with 10 seconds or less sounds it on the first counted
    // frame.
    if (minutes <= 0 && seconds <= 10 && !alarmCheck) {
        alarmCheck = true;
        if (source) source->PlayOneShot(alarm);
    }
    // With no minutes left, the frame that takes seconds from 0.02 to below 0 fails at once,
    // without waiting for the borrow branch.
    if (minutes <= 0 && seconds <= 0) {
        if (source) source->PlayOneShot(loseEffect);
        TimeFailed();
    }
}

void GameStateManager::TimeFailed() {
    ls::Time::SetTimeScale(1);
    // Stops TimeDown at its first test; otherwise the losing sound and this screen would be
    // triggered again every frame.
    timeCheck = false;
    if (levelFailScreen) levelFailScreen->SetActive(true);
    // The reason filled at the briefing is for a failure by the level's rule; a time-out is its own.
    if (levelFailText) levelFailText->gameObject().SetActive(false);
    if (timesUpText) {
        timesUpText->gameObject().SetActive(true);
        timesUpText->SetText("you missed your shot!");
    }
    // Replaces what TimeDown wrote in the same frame, so the clock ends on the two-digit form even
    // after "0:00".
    if (timeText) timeText->SetText("00:00");
}

// `timeCheck` is left as it was; the pause works through the time scale and the session's running
// flag.
void GameStateManager::PauseGame() {
    *LevelSession::isGameRunning = false;
    if (gamePauseScreen) gamePauseScreen->SetActive(true);
    ls::Time::SetTimeScale(0);
}

void GameStateManager::ResumeGame() {
    // Time has to run again before play can go on, as PauseGame set the scale to 0.
    ls::Time::SetTimeScale(1);
    timeCheck = true;
    if (gamePauseScreen) gamePauseScreen->SetActive(false);
    *LevelSession::isGameRunning = true;
}

// ---------------------------------------------------------------------------------------------------
// The HUD and the player's rig

void GameStateManager::HideGameplay() {
    if (gameplayScreen) gameplayScreen->SetActive(false);
}

void GameStateManager::ShowGameplay() {
    if (gameplayScreen) gameplayScreen->SetActive(true);
}

// The test matters after play starts: the camera lists can still hold a handle to an object
// destroyed since the briefing, as BriefingView's is.
void GameStateManager::SetActiveAll(const std::vector<ls::Handle<ls::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

void GameStateManager::ShowPlayerObjects() { SetActiveAll(currentPlayerObjects, true); }
void GameStateManager::ShowPlayerCameras() { SetActiveAll(currentPlayerCameras, true); }
void GameStateManager::HidePlayerObjects() { SetActiveAll(currentPlayerObjects, false); }
void GameStateManager::HidePlayerCameras() { SetActiveAll(currentPlayerCameras, false); }
// The delay goes to Invoke and the string stands for the overload without arguments, which does
// the hiding; the cameras' version below works the same way.
void GameStateManager::HidePlayerObjects(float delay) { Invoke("HidePlayerObjects", delay); }
void GameStateManager::HidePlayerCameras(float delay) { Invoke("HidePlayerCameras", delay); }

}  // namespace game

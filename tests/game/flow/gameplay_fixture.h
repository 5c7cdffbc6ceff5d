/*
 * Builds a gameplay scene by hand and lets a test start it with a chosen map, level and time
 * limit. The constructor fills a dormant manager and a dormant player rig; StartLevel then stores
 * the map and level, wakes the manager, wakes a new level that points at the rig, and runs one
 * frame. The order matters because the manager and the level should find their fields and the
 * stored profile in place when they wake. Tests derive from the fixture, read results from the
 * manager's fields, and look up sent events through Analytics.
 */
#pragma once
// A gameplay scene built in code: the game state manager with every screen, text and switch it drives,
// a level with its player rig, a recording audio device and the profile in memory. Fields point at
// objects named after them, as in the authored scenes.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/ui/graphics.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/flow/analytics_script.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/register_flow.h"
#include "game/player/fps_controller.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/game/story_records.h"

namespace game::test {

// The clip holds 800 samples at 8000 a second, a tenth of a second of sound. The name also forms
// the asset path: "alarm_beep" becomes sounds/alarm_beep.
inline ls::AssetRef<ls::AudioClip> Tone(const std::string& name) {
    auto clip = std::make_shared<ls::AudioClip>(name, 1, 8000, std::vector<int16_t>(800, 1000));
    return ls::AssetRef<ls::AudioClip>(clip, "sounds/" + name);
}

class GameplayFixture : public ::testing::Test {
  protected:
    // The recording device is put in place by the initialiser, ahead of the body, so the audio
    // sources created below find it there.
    GameplayFixture() : recording(ls::UseRecordingAudio()) {
        ls::RegisterUiComponents();
        RegisterFlowTypes();
        app.GetSubsystem<ls::Assets>().SetContentDir(LONGSHOT_SOURCE_DIR "/tests/game/flow/content");
        app.GetSubsystem<ls::SceneManager>();
        ls::GameObject::Create("Analytics")->AddComponent<AnalyticsScript>();

        holder = ls::GameObject::Create("GameState");
        // Made inactive before the manager is added, so the manager does not wake until
        // StartLevel, with its fields filled.
        holder->SetActive(false);
        holder->AddComponent<ls::AudioSource>();
        gsm = holder->AddComponent<GameStateManager>();
        gsm->stories = StoriesForTests();
        // Walks the addresses of the sixteen fields, so that the assignment reaches the manager
        // itself and not a copy. Each field gets a separate inactive object, so one found active
        // later was switched on after this set-up.
        for (auto* field :
             {&gsm->gameObjectiveScreen, &gsm->skipButton, &gsm->playButton, &gsm->pauseButton, &gsm->timeBar,
              &gsm->gameplayScreen, &gsm->outlineButton, &gsm->cautionoff, &gsm->gamePauseScreen,
              &gsm->levelCompletedScreen, &gsm->gameRateScreen, &gsm->nextButton, &gsm->homeButton,
              &gsm->levelCompleteText, &gsm->levelFailScreen, &gsm->loading})
            *field = ls::Handle<ls::GameObject>(Screen());
        gsm->objectiveTextTyperwithOutCutScene = MakeText("objectiveText");
        gsm->hintText = MakeText("hintText");
        gsm->levelFailText = MakeText("levelFailText");
        gsm->timeText = MakeText("timeText");
        gsm->hintTextGameplay = MakeText("hintTextGameplay");
        gsm->killingInfoText = MakeText("killingInfoText");
        gsm->currentEarnedCash = MakeText("currentEarnedCash");
        gsm->timesUpText = MakeText("timesUpText");
        gsm->ambientSound = MakeToggle("ambientSound");
        gsm->ambientMusic = MakeToggle("ambientMusic");
        gsm->buttonAudioSource = ls::Handle<ls::AudioSource>(
            ls::GameObject::Create("buttonAudioSource")->AddComponent<ls::AudioSource>());
        gsm->buttonAudioSource->SetClip(Tone("button_click"));
        // Keeps the click from sounding by itself when the source is enabled.
        gsm->buttonAudioSource->SetPlayOnEnable(false);
        gsm->bgMusicAudioSource = ls::Handle<ls::AudioSource>(
            ls::GameObject::Create("bgMusicAudioSource")->AddComponent<ls::AudioSource>());
        gsm->winEffect = Tone("win_jingle");
        gsm->loseEffect = Tone("lose_sting");
        gsm->alarm = Tone("alarm_beep");

        rig = ls::GameObject::Create("Player");
        // The rig is left inactive by this fixture: StartLevel hands it to the level through the
        // player field and does not wake it itself.
        rig->SetActive(false);
        auto* body = ls::GameObject::Create("FPSmain", &rig->transform());
        auto* view = ls::GameObject::Create("ViewCamera", &body->transform());
        view->AddComponent<ls::Camera>();
        rig->AddComponent<FPSController>()->FPSmain = ls::Handle<ls::GameObject>(body);
    }

    /// Wakes the manager and a level with the given limit, cut scene or not, and runs its first frame.
    LevelManager* StartLevel(int map, int index, bool useTime, float minutes, float seconds,
                             bool cutScene = false) {
        PlayerPrefsManager::SetSMap(map);
        // Map 2 stores the index for story two; other values, 100 included, store it for story
        // one.
        if (map == 2)
            PlayerPrefsManager::SetCurrentLevelOfStoryTwo(index);
        else
            PlayerPrefsManager::SetCurrentLevelOfStoryOne(index);
        holder->SetActive(true);
        auto* levelObject = ls::GameObject::Create("Level");
        // The same pattern as for the manager: the limit, the cut scene flag and the player are
        // set before the level wakes.
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<LevelManager>();
        level->useTime = useTime;
        level->minutes = minutes;
        level->seconds = seconds;
        level->haveCutScene = cutScene;
        level->player = ls::Handle<ls::GameObject>(rig);
        levelObject->SetActive(true);
        app.RunFrame();
        return level;
    }

    /// Runs frames of the gameplay scene's 30 frames per second for that many seconds.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 30.0f + 0.5f)); }

    ls::GameObject* Screen() {
        auto* o = ls::GameObject::Create("Screen" + std::to_string(++screens));
        o->SetActive(false);
        return o;
    }
    ls::Handle<ls::Text> MakeText(const std::string& name) {
        return ls::Handle<ls::Text>(ls::GameObject::Create(name)->AddComponent<ls::Text>());
    }
    ls::Handle<ls::Toggle> MakeToggle(const std::string& name) {
        return ls::Handle<ls::Toggle>(ls::GameObject::Create(name)->AddComponent<ls::Toggle>());
    }
    // The index is compared as text, so a caller passes "2" and not a number. The look-up goes to
    // this application's own local record of sent events.
    bool Analytics(const std::string& name, const std::string& index) {
        std::vector<ls::AnalyticsParameterMatch> match{{"level_index", index}};
        return app.GetSubsystem<ls::Services>().localAnalytics()->WasSent(name, match);
    }

    // Members are built in the order they are declared, so the application has to stand before
    // recording, whose initialiser switches the audio over.
    ls::Application app;
    ls::RecordingDevice& recording;
    ls::GameObject* holder;
    GameStateManager* gsm;
    ls::GameObject* rig;
    // Raised before use, so the objects made by Screen get different names: Screen1, Screen2 and
    // so on.
    int screens = 0;
};

}  // namespace game::test

#pragma once
// A gameplay scene reduced to what the shot cameras touch: the game state manager with its gameplay
// screen, background music and the player's objects and cameras; the game's content folder for the
// camera templates; a recording audio device, the profile in memory and the gameplay's 30 frames a second.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/assets.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/register_flow.h"
#include "game/player/register_player.h"
#include "game/stories/register_stories.h"

namespace game::test {

class ShotWorld : public ::testing::Test {
  protected:
    ShotWorld() : recording(ls::UseRecordingAudio()) {
        ls::RegisterRenderComponents();
        ls::RegisterAudioComponents();
        RegisterPlayerTypes();
        RegisterFlowTypes();
        RegisterStoryTypes();
        ls::Time::SetTargetFrameRate(30);

        auto* holder = ls::GameObject::Create("GameState");
        holder->SetActive(false);
        gsm = holder->AddComponent<GameStateManager>();
        gameplayScreen = ls::GameObject::Create("gameplayScreen");
        gsm->gameplayScreen = ls::Handle<ls::GameObject>(gameplayScreen);
        music = ls::GameObject::Create("bgMusicAudioSource")->AddComponent<ls::AudioSource>();
        music->SetPlayOnEnable(false);
        gsm->bgMusicAudioSource = ls::Handle<ls::AudioSource>(music);
        playerObject = ls::GameObject::Create("FPSmain");
        playerCamera = ls::GameObject::Create("ViewCamera");
        playerCamera->AddComponent<ls::Camera>();
        gsm->currentPlayerObjects.emplace_back(playerObject);
        gsm->currentPlayerCameras.emplace_back(playerCamera);
        holder->SetActive(true);
        LevelSession::isGameRunning = true;
    }

    /// Runs frames until `seconds` of game time have passed (at least one frame).
    void RunGameSeconds(float seconds) {
        const float end = ls::Time::GameTime() + seconds;
        do app.RunFrame();
        while (ls::Time::GameTime() < end - 1e-6f);
    }

    ls::Application app;
    ls::RecordingDevice& recording;
    GameStateManager* gsm = nullptr;
    ls::GameObject* gameplayScreen = nullptr;
    ls::AudioSource* music = nullptr;
    ls::GameObject* playerObject = nullptr;
    ls::GameObject* playerCamera = nullptr;
};

}  // namespace game::test

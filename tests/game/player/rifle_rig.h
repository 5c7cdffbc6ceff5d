#pragma once
// The player's rifle rig built in code the way the gameplay scene authors it: the gameplay screen's
// zoom slider (with its settings), scope and sway overlays and magazine label under PlayerUIManager;
// the player object with the first-person motor, the input reader and the gun handler; the view camera
// with one rifle below it on the game's rifle animator. Bullets and cases are templates counted by name.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/assets.h"
#include "engine/ui/graphics.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/player/fps_input_controller.h"
#include "game/player/gun_handle.h"
#include "game/player/gun_mecanim.h"
#include "game/player/player_ui_manager.h"
#include "game/player/register_player.h"
#include "game/player/slider_settings.h"
#include "game/profile/player_prefs_manager.h"

namespace game::test {

/// A template of one empty object, so that what a rifle creates can be counted by name.
inline ls::AssetRef<ls::Template> MarkerTemplate(const std::string& name) {
    auto made = std::make_shared<ls::Template>(ls::GameObject::CreateDormant(name));
    return ls::AssetRef<ls::Template>(made, "templates/" + name);
}

/// Live objects with that name.
inline int CountNamed(const std::string& name) {
    int n = 0;
    for (ls::GameObject* root : ls::Application::Current().SceneRoots())
        if (root->name() == name && !root->pendingDestroy()) ++n;
    return n;
}

class RifleRig : public ::testing::Test {
  protected:
    RifleRig() : recording(ls::UseRecordingAudio()) {
        ls::RegisterUiComponents();
        ls::RegisterAnimationComponents();
        ls::RegisterRenderComponents();
        RegisterPlayerTypes();
        app.GetSubsystem<ls::Assets>().SetContentDir(LONGSHOT_SOURCE_DIR "/content");
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(3);
    }

    /// Builds and wakes the screen and the rig; `author` may change the rifle's fields first.
    void Build(const std::function<void(GunMecanim&)>& author = {}) {
        auto* ui = ls::GameObject::Create("PlayerUI");
        ui->SetActive(false);
        scope = ls::GameObject::Create("scope", &ui->transform());
        noise = ls::GameObject::Create("noise", &ui->transform());
        scope->SetActive(false);
        noise->SetActive(false);
        auto* sliderObject = ls::GameObject::Create("zoomSlider", &ui->transform());
        slider = sliderObject->AddComponent<ls::Slider>();
        slider->SetMaxValue(60.0f);
        slider->SetMinValue(1.0f);
        slider->SetValueWithoutNotify(60.0f);
        settings = sliderObject->AddComponent<SliderSettings>();
        settings->slider = slider;
        settings->zoomSlider = ls::Handle<ls::GameObject>(sliderObject);
        slider->onValueChanged.Add(sliderObject, "OnChangeFunction");
        clipText = ls::GameObject::Create("clipText", &ui->transform())->AddComponent<ls::Text>();
        auto* manager = ui->AddComponent<PlayerUIManager>();
        manager->slider = slider;
        manager->scope = ls::Handle<ls::GameObject>(scope);
        manager->noise = ls::Handle<ls::GameObject>(noise);
        ui->SetActive(true);

        player = ls::GameObject::Create("Player");
        player->SetActive(false);
        fps = player->AddComponent<FPSController>();
        input = player->AddComponent<FPSInputController>();
        handler = player->AddComponent<GunHandle>();
        auto* view = ls::GameObject::Create("ViewCamera", &player->transform());
        camera = view->AddComponent<ls::Camera>();
        camera->fieldOfView = 60.0f;
        handler->FPScamera = camera;
        // The stock rifle model, which carries the game's rifle animator.
        auto model = app.GetSubsystem<ls::Assets>().Load<ls::Template>("templates/rifle");
        auto* rifleObject = ls::Instantiate(*model, &view->transform());
        rifleObject->transform().SetLocalPosition(ls::Vec3(0.2f, -0.2f, 0.4f));
        gun = rifleObject->AddComponent<GunMecanim>();
        gun->BulletWithActionCam = MarkerTemplate("FinalBullet");
        gun->BulletWithNoActionCam = MarkerTemplate("Bullet");
        gun->Shell = MarkerTemplate("Case");
        gun->ShellSpawn = ls::Handle<ls::GameObject>(rifleObject);
        gun->FPSmotor = fps;
        gun->clipText = clipText;
        if (author) author(*gun);
        player->SetActive(true);
        app.RunFrame();
    }

    /// Runs frames for that many seconds of game time (at 60 frames a second).
    void Run(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Runs frames until the rifle is ready with a round chambered, at most `seconds`.
    bool RunUntilReady(float seconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (gun->gunState == Gun::kReady && gun->AmmoIn == 1 && gun->isGunReloaded) return true;
            app.RunFrame();
        }
        return false;
    }
    /// Holds or lets go of the fire button (seen from the next frame's input stage).
    void HoldFire(bool held) { ls::Input().SetButton("Fire1", held); }

    ls::Application app;
    ls::RecordingDevice& recording;
    ls::GameObject* scope = nullptr;
    ls::GameObject* noise = nullptr;
    ls::Slider* slider = nullptr;
    SliderSettings* settings = nullptr;
    ls::Text* clipText = nullptr;
    ls::GameObject* player = nullptr;
    FPSController* fps = nullptr;
    FPSInputController* input = nullptr;
    GunHandle* handler = nullptr;
    ls::Camera* camera = nullptr;
    GunMecanim* gun = nullptr;
};

}  // namespace game::test

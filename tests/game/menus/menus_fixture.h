#pragma once
// A fresh application for the menu screens: UI, menu, ad and flow types registered, the profile in
// memory, the local ad network with its built-in settings, a scene list of three small scenes, and
// helpers to make objects and to run the fixed clock by seconds.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ads/register_ads.h"
#include "game/menus/register_menus.h"
#include "game/profile/player_prefs_manager.h"

namespace game::test {

using P = PlayerPrefsManager;

class MenusFixture : public ::testing::Test {
  protected:
    MenusFixture() {
        ls::RegisterUiComponents();
        RegisterMenuTypes();
        RegisterAdsTypes();
        app.GetSubsystem<ls::Assets>().SetContentDir(LONGSHOT_SOURCE_DIR "/tests/game/menus/content");
        app.GetSubsystem<ls::Services>();
        app.GetSubsystem<ls::PhysicsSystem>();
        app.GetSubsystem<ls::SceneManager>();
    }

    static ls::GameObject* Make(const std::string& name, ls::GameObject* parent = nullptr,
                                bool active = true) {
        ls::GameObject* object = ls::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        object->SetActive(active);
        return object;
    }
    static ls::Handle<ls::GameObject> Handle(ls::GameObject* object) {
        return ls::Handle<ls::GameObject>(object);
    }
    template <class T>
    static ls::Handle<T> Handle(T* component) {
        return ls::Handle<T>(component);
    }
    static ls::Text* MakeText(const std::string& name, ls::GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<ls::Text>();
    }

    /// Runs whole frames of the fixed clock for `seconds`.
    void Run(float seconds) {
        app.RunFrames(static_cast<int>(std::lround(seconds * ls::Time::TargetFrameRate())));
    }
    ls::SceneManager& scenes() { return app.GetSubsystem<ls::SceneManager>(); }
    ls::LocalAdClient& ads() { return *app.GetSubsystem<ls::Services>().localAds(); }

    ls::Application app;
};

}  // namespace game::test

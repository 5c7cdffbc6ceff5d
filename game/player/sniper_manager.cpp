/*
 * Finds the scene's SceneWind at creation and shares it through the static
 * WeaponRegistry::Environment, replacing the previous handle.
 */
#include "game/player/sniper_manager.h"

#include "engine/core/application.h"
#include "game/effects/scene_wind.h"
#include "game/player/weapon_registry.h"

namespace game {

void SniperManager::OnCreate() {
    WeaponRegistry::Environment =
        ls::Handle<SceneWind>(ls::Application::Current().FindObjectOfType<SceneWind>());
}

}  // namespace game

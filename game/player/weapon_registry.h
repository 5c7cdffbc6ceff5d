#pragma once
// The static registry through which bullets find the scene's wind holder and the action camera.

#include "engine/core/app_static.h"
#include "engine/core/handle.h"

namespace game {

class ActionCamera;
class SceneWind;

struct WeaponRegistry {
    /// The scene's wind, registered by SniperManager when it is created.
    static inline ls::AppStatic<ls::Handle<SceneWind>> Environment;
    /// The scene's action camera, registered by itself when it is created.
    static inline ls::AppStatic<ls::Handle<ActionCamera>> ActionCam;
};

}  // namespace game

#pragma once
// The story and level selection of the menu scene. What the gameplay scene needs of it (the flag that
// opens the level list directly on return) is here; the screen itself follows with the menus.

#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class LevelSelect : public ls::Component {
public:
    /// When true, the screen opens on the level list of the stored story instead of the story choice.
    /// Written by the gameplay scene's buttons; kept across scene loads.
    static inline ls::AppStatic<bool> showLevelSelection{false};
};

}  // namespace game

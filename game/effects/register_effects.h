#pragma once

namespace game {

/// Makes the scene-effect components known to content files.
void RegisterEffectsTypes();

}  // namespace game

#pragma once

namespace game {

/// Makes the combat components known to content files.
void RegisterCombatTypes();

}  // namespace game

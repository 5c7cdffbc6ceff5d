#pragma once

namespace game {

/// Makes the player's rig (first-person controller and motor, input, rifles and their companions) and
/// the scope HUD known to content files.
void RegisterPlayerTypes();

}  // namespace game

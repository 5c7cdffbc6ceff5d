#pragma once

namespace game {

/// Makes the mission flow's components and its game data known to content files.
void RegisterFlowTypes();

}  // namespace game

#pragma once

namespace game {

/// Makes the mission flow's components known to content files.
void RegisterFlowTypes();

}  // namespace game

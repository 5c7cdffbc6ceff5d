#pragma once

namespace game {

/// Makes the mission components known to content files.
void RegisterMissionTypes();

}  // namespace game

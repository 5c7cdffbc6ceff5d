#pragma once

namespace game {

/// Makes the levels' game data known to content files.
void RegisterSessionTypes();

}  // namespace game

#pragma once

namespace game {

/// Makes the first-person controller and its motor known to content files.
void RegisterPlayerTypes();

}  // namespace game

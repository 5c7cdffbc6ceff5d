#pragma once

namespace game {

/// Makes the stories' lists ("Stories") and the level records ("Level") loadable.
void RegisterStoryTypes();

}  // namespace game

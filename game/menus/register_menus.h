#pragma once

namespace game {

/// Makes the start-up, menu screens, dialogs, tutorials and gun skins known to content files.
void RegisterMenuTypes();

}  // namespace game

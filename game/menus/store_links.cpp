/*
 * Forwards an address to the platform subsystem, keeping that lookup in one place.
 */
#include "game/menus/store_links.h"

#include "engine/core/application.h"
#include "engine/platform/platform.h"

namespace game {

void OpenAddress(std::string_view address) {
    ls::Application::Current().GetSubsystem<ls::Platform>().OpenLink(address);
}

}  // namespace game

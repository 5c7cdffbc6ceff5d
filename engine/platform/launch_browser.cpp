// The browser build has no programs to start: a link opens in a new tab of the browser the game runs in.

#include <emscripten.h>

#include "engine/core/log.h"
#include "engine/platform/links.h"

namespace ls {

bool LaunchDetached(const std::vector<std::string>& argv) {
    Log("Launch refused: {} cannot be started from a browser",
        argv.empty() ? "nothing" : PrintableForLog(argv[0]));
    return false;
}

bool OpenWithDesktop(const std::string& address) {
    // The address has passed LinkRefusal: an http or https address without spaces or controls.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
    return true;
}

}  // namespace ls

#pragma once
// Outside links (store pages, the maker's pages): which addresses the game may hand to the desktop, and
// the launcher that hands them over without a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

/// Why `address` may not be opened, or nothing when it may. Only absolute http and https addresses
/// with a host pass (the scheme is matched case-insensitively); an empty address, any other scheme
/// (`file:`, `javascript:`, `mailto:` ...) and any space or control character anywhere are refused.
std::optional<std::string_view> LinkRefusal(std::string_view address);

/// `text` made safe for one log line: control characters and bytes above 0x7e are written as \xNN.
std::string PrintableForLog(std::string_view text);

/// Hands an address that passed `LinkRefusal` to whatever opens links. Returns false when it could
/// not be handed over (the opener writes its own log line).
using LinkOpener = std::function<bool(const std::string& address)>;

/// Starts `argv[0]`, found on PATH, with the arguments `argv`, directly (never through a shell) and
/// without waiting for it. The child gets /dev/null as standard input and its own session. Finished
/// children are reaped on later calls. Returns false, with one log line, when it cannot be started
/// (no such program, `argv` empty).
bool LaunchDetached(const std::vector<std::string>& argv);

/// The opener of the desktop: `xdg-open ADDRESS`, detached, on Linux; a new tab in the browser build.
/// The windowed game installs it; headless runs and tests install none or a recording one, so nothing
/// is launched.
bool OpenWithDesktop(const std::string& address);

}  // namespace ls

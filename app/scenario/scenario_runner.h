#pragma once
// `longshot scenario FILE`: plays a scenario headless, as a player would, and checks what a player
// would see. Without --data-dir the profile and the analytics live in memory, so a scenario never
// touches the player's own profile.

#include <filesystem>
#include <iosfwd>

#include "app/options.h"

namespace longshot {

/// Returns 0 when every expectation held, else 1 after printing the failing line, what was expected
/// and what was seen.
int RunScenario(const std::filesystem::path& file, RunOptions options, std::ostream& out, std::ostream& err);

}  // namespace longshot

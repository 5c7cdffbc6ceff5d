#pragma once
// `longshot prefs list|get|set|reset`: the player's profile from the command line.

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace longshot {

/// Runs one prefs command on `store`, printing to `out` (results) and `err` (problems). Returns the
/// process exit code: 0 done, 1 refused (unknown key, a value that does not fit the key's type).
int RunPrefsCommand(ls::Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace longshot

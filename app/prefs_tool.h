#pragma once
// `longshot prefs list|get|set|reset`: the player's profile from the command line.

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace longshot {

/// Stores `text` under `key`: with the key's stored type, else the type the game gives the key, else
/// the type the text reads as (`12` int, `2.5` float, other text string; text that reads as a number
/// but is neither, such as "+5", "nan" or "12345678901", is refused). False, with `error` set, when the
/// text does not fit the type or the store refuses the write.
bool SetPrefFromText(ls::Store& store, const std::string& key, const std::string& text, std::string& error);

/// The stored value of `key` as text ("" when missing).
std::string PrefText(const ls::Store& store, const std::string& key);

/// Runs one prefs command on `store`, printing to `out` (results) and `err` (problems). Returns the
/// process exit code: 0 done, 1 refused (unknown key, a value that does not fit the key's type).
int RunPrefsCommand(ls::Store& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace longshot

#pragma once
// Parsing of content files: every JSON document the engine reads from content/ goes through here, so that
// a file nested too deep, too large or holding a number out of range is refused with the file's name
// instead of crashing the reader (deep documents overflow the stack wherever they are walked).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace ls {

/// Deepest nesting of arrays and objects a content file may have. The game's deepest file has 15 levels.
inline constexpr std::size_t kMaxContentDepth = 100;
/// Largest content file, in bytes. The game's largest file has about 60 KB.
inline constexpr std::size_t kMaxContentBytes = 16u << 20;

/// Parses `text`, the content of the file `fileName` (as messages name it). Throws ContentError
/// "FILE: not JSON (line L, column C: what)", "FILE: nested deeper than 100 levels (line L)",
/// "FILE: larger than 16 MB", "FILE: not JSON (line L: number overflow parsing '1e400')",
/// "FILE: starts with a byte-order mark: ..." or "FILE: the key "K" is given twice in one object (line
/// L)"; with an
/// empty `fileName` the message starts at what is wrong. Never throws anything else.
nlohmann::json ParseContentJson(std::string_view text, std::string_view fileName);

}  // namespace ls

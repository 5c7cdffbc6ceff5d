#pragma once
// `longshot validate [DIR]`: checks every content file and lists what is wrong.

#include <filesystem>
#include <iosfwd>

namespace longshot {

/// Returns 0 when all content under `dir` loads, else 1 after writing one line per problem to `err`.
int RunValidate(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

}  // namespace longshot

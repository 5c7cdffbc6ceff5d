#pragma once
// How the executable meets its command line: the checks its numbers pass, and one short line with exit
// code 2 for every usage error (help and the version go to standard output with exit code 0).

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>

namespace longshot {

/// The exit code of a command line that cannot be run: an unknown option, a missing or bad value.
inline constexpr int kUsageError = 2;

/// Accepts a whole number from 1 to the largest int ("--frames: must be a whole number from 1 to
/// 2147483647 (got 0)").
CLI::Validator WholeNumberAboveZero();

/// Accepts a finite number above 0 ("nan", "inf" and "1e400" are refused).
CLI::Validator NumberAboveZero();

/// Accepts any text but the empty one (an empty folder name would quietly mean the user's own folder).
CLI::Validator NotEmpty();

/// Parses the command line. Returns the exit code when the run ends here: 0 after --help or --version
/// (written to `out`), kUsageError after a usage error (one line on `err`, naming the program's help).
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);

}  // namespace longshot

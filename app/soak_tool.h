#pragma once
// `longshot soak --missions N`: plays N missions of story one back to back in one headless run, through
// the scenario runner, and prints what the run costs as it goes: frames, peak resident memory and the
// objects alive between missions. A leak shows as a climbing peak or object count.

#include <iosfwd>

#include "app/options.h"

namespace longshot {

/// Plays `missions` missions (each: the level starts, is won or lost in turn, and the result screen's
/// next or retry button goes on), with the profile in memory unless `options` names a data folder.
/// Prints a line every 100 missions and a summary. Returns 0, or 1 after printing the scenario line
/// that failed.
int RunSoak(int missions, RunOptions options, std::ostream& out, std::ostream& err);

}  // namespace longshot

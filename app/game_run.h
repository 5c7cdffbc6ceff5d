#pragma once
// A run of the game: the first scene (or the one asked for), then frames until the run is over.

#include "app/options.h"

namespace longshot {

/// Plays the game as the options ask; returns the process exit code. With `range` it opens the firing
/// range of the story-one scene on a profile in memory.
int RunGame(RunOptions options);

}  // namespace longshot

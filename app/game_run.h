#pragma once
// A run of the game: the first scene (or the one asked for), then frames until the run is over.

#include "app/options.h"

namespace longshot {

/// Plays the game as the options ask; returns the process exit code.
int RunGame(const RunOptions& options);

}  // namespace longshot

#pragma once
// How a session ended, as a recording keeps it at its end and a replay prints and compares it:
//
//   result frames 1520
//   result outcome won                  won, lost (the last level_complete* or level_fail* event), none
//   result cash 350
//   result events "level_start level_index=6; level_complete level_index=6"
//   result state 9c1f0e2ab4d37a61       a hash of every scene object's name, activity and place
//
// The hash covers the objects of the scene (not those that outlive scene changes), depth first in
// hierarchy order: each one's name, whether it is active, its position and rotation bit for bit; and the
// game clock. Two sessions that played the same end with the same hash.

#include <vector>

#include "app/replay/replay_file.h"

namespace longshot {

/// The results of the current application's session after `frames` frames.
std::vector<ReplayItem> SessionResults(long frames);

}  // namespace longshot

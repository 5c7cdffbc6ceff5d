#pragma once
// The boats of a level: every object tagged "Boat" carries a path mover, and some also a runner that
// reacts to shots.

namespace game {

/// Stops every boat for good: its path mover stopped and switched off, and its reaction to shots
/// switched off, so a later shot cannot set it going again.
void StopBoats();

}  // namespace game

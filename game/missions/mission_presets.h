#pragma once
// The story levels' mission types of old, each a preset of Mission: its content keys still load, and the
// rule they stood for is filled in.

namespace game {

/// Registers "LevelOne" to "LevelFifteen" as presets of Mission.
void RegisterMissionPresets();

}  // namespace game

#pragma once
// The game's own physics layers, as content/physics/layers.json names them (a test holds the two
// together). The engine's layers (Default, Ignore Raycast, Water, UI) are in engine/physics/layers.h.

namespace game {

/// "CameraIgnore": never blocks the action camera.
inline constexpr int kCameraIgnoreLayer = 11;
/// "Bullet": the player's bullets.
inline constexpr int kBulletLayer = 26;
/// "Effects": shells, flashes and debris.
inline constexpr int kEffectsLayer = 27;
/// "Player": the player's own rig.
inline constexpr int kPlayerLayer = 29;

}  // namespace game

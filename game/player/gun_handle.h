#pragma once
// The player's rifle rig: it holds one Gun per rifle the player can own, shows the one chosen in the
// profile, hides the others and hands every player action to the rifle shown.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "game/player/gun.h"

namespace game {

class GunHandle : public ls::Component {
  public:
    /// The view camera; every rifle gets it as its NormalCamera.
    ls::Handle<ls::Camera> FPScamera;
    /// The rifles, by the profile's gun index; every Gun on the rig and below when not authored.
    std::vector<ls::Handle<Gun>> Guns;

    // Run-time state: set while playing, never authored, so not in the schema.
    int32_t GunIndex = 0;
    /// The rifle shown, which every action goes to.
    ls::Handle<Gun> CurrentGun;

    void Describe(ls::Schema& s);
    void OnStart();

    /// Shows rifle `index` and hides the others (only while FPScamera is enabled); an index outside the
    /// rifles shows none.
    void SwitchGun(int32_t index);
    /// Shows the next rifle, after the last the first.
    void SwitchGun();

    void Shoot();
    void ShootHeld();
    void Zoom(bool zoom);
    void ZoomToggle();
    void Reload();
    /// The shown rifle's zoom step.
    void ZoomAdjust(int32_t delta);
    void OffsetAdjust(ls::Vec2 delta);
    /// The breath target of the shown rifle's motor: 1 breathing, 0 held.
    void HoldBreath(int32_t value);
};

}  // namespace game

#pragma once
// The gameplay scene's shot set-up: registers the scene's wind for the bullets.

#include "engine/core/component.h"

namespace game {

class SniperManager : public ls::Component {
  public:
    void Describe(ls::Schema&) {}
    /// Registers the first SceneWind of the scene in WeaponRegistry.Environment.
    void OnCreate();
};

}  // namespace game

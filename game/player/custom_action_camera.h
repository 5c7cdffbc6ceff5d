#pragma once
// A plain slow-motion shot camera: while its object is active the game runs at 0.05 of normal speed,
// and a dummy rifle model is left standing where it was.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class CustomActionCamera : public ls::Component {
  public:
    static constexpr float slowTimeScale = 0.05f;

    ls::Handle<ls::GameObject> dummyGun;

    void Describe(ls::Schema& s);
    /// Detaches the dummy rifle and slows the game.
    void OnEnable();
    /// Gives back normal speed.
    void OnDisable();
};

}  // namespace game

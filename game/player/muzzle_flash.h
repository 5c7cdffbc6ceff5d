#pragma once
// The light of a muzzle flash, fading out at `Speed` intensity per second of game time.

#include "engine/core/component.h"
#include "engine/render/light.h"

namespace game {

class MuzzleFlash : public ls::Component {
  public:
    /// Intensity lost per second.
    float Speed = 1.0f;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The flash's light, taken on the first frame.
    ls::Handle<ls::Light> lightComp;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
};

}  // namespace game

#pragma once
// The authored scale of an explosion effect; it keeps the scale it started with.

#include "engine/core/component.h"

namespace game {

class ExplosionsParticleSystemScaler : public ls::Component {
  public:
    float particlesScale = 1.0f;

    void Describe(ls::Schema& s);
    void OnStart();
    /// The scale on the first frame.
    float startScale() const { return oldScale; }

  private:
    float oldScale = 0.0f;
};

}  // namespace game

#pragma once
// A helicopter's rotor: turns a fixed angle about its own y axis every frame.

#include "engine/core/component.h"

namespace game {

class HelicopterWings : public ls::Component {
  public:
    /// Degrees per frame (not scaled by frame time).
    float speed = 20.0f;

    void Describe(ls::Schema& s);
    void OnUpdate();
};

}  // namespace game

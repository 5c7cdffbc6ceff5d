#pragma once
// A hint that moves: a UI element swings back and forth along `offset` from where it was authored,
// once every `period` seconds of real time (the tutorial's hand shows the swipe whatever the time
// scale), easing at each end as a finger would. Back in place when deactivated.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class UiSway : public ls::Component {
  public:
    /// The furthest the element goes each way, in reference pixels.
    ls::Vec2 offset{60.0f, 0.0f};
    /// Seconds of one swing there and back.
    float period = 1.6f;

    void Describe(ls::Schema& s);
    void OnEnable();
    void OnUpdate();
    void OnDisable();

  private:
    ls::Vec2 rest_{0.0f, 0.0f};
    float started_ = 0.0f;
};

}  // namespace game

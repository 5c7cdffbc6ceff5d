#pragma once
// A spinning prop that turns a fixed angle every frame and removes itself 5 s of game time after it
// becomes active.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class TimedSpinner : public ls::Component {
  public:
    /// Seconds of game time from activation to the object's destruction.
    static constexpr float kLifetime = 5.0f;

    /// Degrees per frame about the local x, y and z axes (not scaled by frame time).
    ls::Vec3 Speed = ls::kVec3Zero;

    void Describe(ls::Schema& s);
    void OnEnable();
    void OnUpdate();
};

}  // namespace game

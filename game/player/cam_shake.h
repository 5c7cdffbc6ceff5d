#pragma once
// Shakes a shot camera: its local position follows three authored curves, scaled by the shake's
// intensity, for `time` × `time` seconds of game time, then goes back to the origin. Lives on an object
// with a camera.

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/math/curve.h"

namespace game {

class CamShake : public ls::Component {
  public:
    /// The intensity of the shake started on the first frame.
    static constexpr float firstShakeIntensity = 0.1f;

    ls::AnimationCurve camShakeY;
    ls::AnimationCurve camShakeX;
    ls::AnimationCurve camShakeZ;
    float multiplier = 1.0f;
    bool randomize = false;
    float time = 0.5f;

    void Describe(ls::Schema& s);
    /// Starts the first shake.
    void OnStart();

    /// Starts a shake of `intensity` beside any that run.
    void Shake(float intensity);

  private:
    ls::Sequence Shaking(float intensity);
};

}  // namespace game

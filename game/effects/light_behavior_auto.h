#pragma once
// A light whose intensity follows a curve over and over: the curve's time 0..1 spans GraphScaleX
// seconds of game time, and its values are divided by GraphScaleY.

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/render/light.h"

namespace game {

class LightBehaviorAuto : public ls::Component {
  public:
    ls::AnimationCurve LightCurve;
    /// The period in seconds; with 0 or less the light is left as it is.
    float GraphScaleX = 1.0f;
    /// Divides the curve's values; with 0 the light is left as it is.
    float GraphScaleY = 1.0f;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnEnable();
    void OnUpdate();

  private:
    float startTime = 0.0f;
    ls::Handle<ls::Light> lightSource;
};

}  // namespace game

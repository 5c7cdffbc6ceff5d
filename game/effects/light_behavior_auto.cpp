/*
 * Maps the time since activation onto the curve and writes the result to the object's light on
 * each update, starting over when a period has passed.
 */
#include "game/effects/light_behavior_auto.h"

#include "engine/core/curve_field.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"

namespace game {

void LightBehaviorAuto::Describe(ls::Schema& s) {
    s.Field("LightCurve", LightCurve).Field("GraphScaleX", GraphScaleX).Field("GraphScaleY", GraphScaleY);
}

void LightBehaviorAuto::OnStart() { lightSource = ls::Handle<ls::Light>(GetComponent<ls::Light>()); }

void LightBehaviorAuto::OnEnable() { startTime = ls::Time::GameTime(); }

void LightBehaviorAuto::OnUpdate() {
    const float now = ls::Time::GameTime();
    const float elapsed = now - startTime;
    // The restart counts from the next frame; this one still evaluates the old elapsed time, so a
    // period of 2 s and 2.02 s elapsed read the curve at 1.01.
    if (elapsed > GraphScaleX) startTime = now;
    // Also keeps both divisions below away from zero.
    if (!lightSource || GraphScaleX <= 0 || GraphScaleY == 0) return;
    lightSource->intensity = LightCurve.Evaluate(elapsed / GraphScaleX) / GraphScaleY;
}

}  // namespace game

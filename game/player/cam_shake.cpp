/*
 * Moves the object's local position along three curves, one step per frame, in a sequence that
 * Shake starts. OnStart uses the same path for the first shake.
 */
#include "game/player/cam_shake.h"

#include "engine/core/application.h"
#include "engine/core/curve_field.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"

namespace game {

namespace {
float RandomSign() { return ls::Rng().Range(0, 2) == 0 ? -1.0f : 1.0f; }
}  // namespace

void CamShake::Describe(ls::Schema& s) {
    s.Field("camShakeY", camShakeY).Field("camShakeX", camShakeX).Field("camShakeZ", camShakeZ);
    s.Field("multiplier", multiplier).Field("randomize", randomize).Field("time", time);
    s.Operation("Shake", &CamShake::Shake);
}

void CamShake::OnStart() { Shake(firstShakeIntensity); }

void CamShake::Shake(float intensity) { StartSequence(Shaking(intensity)); }

ls::Sequence CamShake::Shaking(float intensity) {
    // The signs are drawn once per shake, so randomize mirrors whole curves instead of making them
    // jitter from frame to frame.
    const float rx = RandomSign();
    const float ry = RandomSign();
    const float rz = RandomSign();
    const float scale = intensity * multiplier;
    // t runs to `time` in steps of frame time / `time`: the shake lasts time² seconds and reads the
    // curves from 0 to `time`.
    float t = 0.0f;
    while (t < time) {
        ls::Vec3 offset(camShakeX.Evaluate(t) * scale, camShakeY.Evaluate(t) * scale,
                        camShakeZ.Evaluate(t) * scale);
        if (randomize) offset *= ls::Vec3(rx, ry, rz);
        transform().SetLocalPosition(offset);
        co_await ls::NextFrame();
        // With time 0.5 and frames of 0.02 s, t grows by 0.04 and the loop ends after 13 frames,
        // about 0.26 s. A time of zero never enters the loop, so this never divides by it.
        t += ls::Time::DeltaTime() / time;
    }
    transform().SetLocalPosition(ls::Vec3(0.0f, 0.0f, 0.0f));
}

}  // namespace game

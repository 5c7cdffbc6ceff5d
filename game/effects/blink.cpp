/*
 * Runs one flicker per activation: OnEnable draws the random times and sets the starting state,
 * then Flicker waits, toggles and switches the graphic frame by frame.
 */
#include "game/effects/blink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace game {

namespace {
// The flicker's angular speed in radians per second: from kSlowest at its start up to kSlowest + kRise.
constexpr float kSlowest = 15.0f;
constexpr float kRise = 20.0f;
}  // namespace

void Blink::Describe(ls::Schema& s) {
    s.Field("imageToToggle", imageToToggle).Field("defaultState", defaultState).Field("clip", clip);
}

void Blink::OnEnable() {
    ls::Random& rng = ls::Rng();
    BeforeStart = rng.Range(0.0f, 0.5f);
    interval = rng.Range(0.5f, 1.2f);
    // Replaces an authored graphic, even with null when the object has none; the clip still plays
    // then.
    imageToToggle = ls::Handle<ls::Graphic>(GetComponent<ls::Graphic>());
    if (imageToToggle) imageToToggle->SetEnabled(defaultState);
    StartSequence(Flicker());
}

ls::Sequence Blink::Flicker() {
    const float start = ls::Time::GameTime();
    co_await ls::WaitSeconds(BeforeStart);
    if (clip) ls::PlayClipAtPoint(clip, ls::kVec3Zero);
    if (!imageToToggle) co_return;
    imageToToggle->SetEnabled(!imageToToggle->enabled());
    // Adding half the frame time makes the loop last twice the interval: 1.0 takes about 2 s.
    for (float t = 0; t < interval; t += ls::Time::DeltaTime() * 0.5f) {
        // At t = 0 the speed is 15, at t = 1 it is 35; past that the cosine turns negative and min
        // holds it at 35.
        const float omega =
            kSlowest + kRise * std::min(1.0f, 1.0f - std::cos(t * std::numbers::pi_v<float> / 2));
        imageToToggle->SetEnabled(std::sin(omega * (ls::Time::GameTime() - start)) > 0);
        co_await ls::NextFrame();
        // The graphic may have gone during the wait, so it is checked again before use.
        if (!imageToToggle) co_return;
    }
    imageToToggle->SetEnabled(true);
}

}  // namespace game

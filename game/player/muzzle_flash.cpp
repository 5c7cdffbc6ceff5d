/*
 * Dims the light on its own object at a steady rate and switches it fully off near the end.
 */
#include "game/player/muzzle_flash.h"

#include "engine/core/schema.h"
#include "engine/core/time.h"

namespace game {

namespace {
// Below this the flash is out.
constexpr float kDarkIntensity = 0.05f;
}  // namespace

void MuzzleFlash::Describe(ls::Schema& s) { s.Field("Speed", Speed); }

void MuzzleFlash::OnStart() { lightComp = GetComponent<ls::Light>(); }

void MuzzleFlash::OnUpdate() {
    ls::Light* light = lightComp.Get();
    if (!light) return;
    if (light->intensity > 0.0f) light->intensity -= Speed * ls::Time::DeltaTime();
    // Also catches a step below zero: at 0.06, a loss of 0.1 gives -0.04, which becomes 0.
    if (light->intensity < kDarkIntensity) light->intensity = 0.0f;
}

}  // namespace game

/*
 * Drains an image's fill frame by frame while the component is enabled; enabling it again refills
 * the image and clears an earlier Stop.
 */
#include "game/flow/level_fail_wait_radial.h"

#include <algorithm>

#include "engine/core/schema.h"
#include "engine/core/time.h"

namespace game {

void LevelFailWaitRadial::Describe(ls::Schema& s) {
    s.Required("radial", radial);
    s.Operation("Stop", &LevelFailWaitRadial::Stop);
}

void LevelFailWaitRadial::OnEnable() {
    stop = false;
    if (!radial) return;
    radial->gameObject().SetActive(true);
    radial->SetFillAmount(1);
}

void LevelFailWaitRadial::OnUpdate() {
    if (stop || !radial || radial->fillAmount() == 0) return;
    // A frame of 0.1 seconds takes 0.02 off the fill. The clamp makes it land on exactly 0, which
    // the tests for the end rely on.
    radial->SetFillAmount(std::max(0.0f, radial->fillAmount() - ls::Time::DeltaTime() / 5));
    if (radial->fillAmount() == 0) Radial->Raise();
}

void LevelFailWaitRadial::Stop() {
    stop = true;
    if (!radial) return;
    radial->gameObject().SetActive(false);
    radial->SetFillAmount(1);
}

}  // namespace game

/*
 * Ties the game's time scale to this component being enabled: slow on enable, and exactly 1 on
 * disable, whatever it was before.
 */
#include "game/player/custom_action_camera.h"

#include "engine/core/schema.h"
#include "engine/core/time.h"

namespace game {

void CustomActionCamera::Describe(ls::Schema& s) { s.Field("dummyGun", dummyGun); }

void CustomActionCamera::OnEnable() {
    if (dummyGun) dummyGun->transform().SetParent(nullptr, true);
    ls::Time::SetTimeScale(slowTimeScale);
}

void CustomActionCamera::OnDisable() { ls::Time::SetTimeScale(1.0f); }

}  // namespace game

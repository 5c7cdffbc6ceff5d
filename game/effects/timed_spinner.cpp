/*
 * Activation schedules the object's destruction after kLifetime, and each update until then turns
 * it by Speed.
 */
#include "game/effects/timed_spinner.h"

#include "engine/core/application.h"
#include "engine/core/transform.h"

namespace game {

void TimedSpinner::Describe(ls::Schema& s) { s.Field("Speed", Speed); }

void TimedSpinner::OnEnable() { ls::Destroy(&gameObject(), kLifetime); }

void TimedSpinner::OnUpdate() { transform().Rotate(Speed); }

}  // namespace game

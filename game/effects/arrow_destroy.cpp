/*
 * Schedules the owning object's destruction once, at start, `time` seconds ahead.
 */
#include "game/effects/arrow_destroy.h"

#include "engine/core/application.h"

namespace game {

void ArrowDestroy::Describe(ls::Schema& s) { s.Field("time", time); }

void ArrowDestroy::OnStart() { ls::Destroy(&gameObject(), time); }

}  // namespace game

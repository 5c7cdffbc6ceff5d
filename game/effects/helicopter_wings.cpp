/*
 * Applies one turn of `speed` per update, so the rotor's rate follows the frame rate.
 */
#include "game/effects/helicopter_wings.h"

#include "engine/core/transform.h"

namespace game {

void HelicopterWings::Describe(ls::Schema& s) { s.Field("speed", speed); }

void HelicopterWings::OnUpdate() { transform().Rotate(ls::Vec3(0, speed, 0)); }

}  // namespace game

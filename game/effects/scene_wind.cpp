/*
 * Exposes the wind vector to content as the field WindSpeed.
 */
#include "game/effects/scene_wind.h"

#include "engine/core/schema.h"

namespace game {

void SceneWind::Describe(ls::Schema& s) { s.Field("WindSpeed", WindSpeed); }

}  // namespace game

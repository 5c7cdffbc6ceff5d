#include "game/effects/register_effects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "game/effects/impact_sound.h"
#include "game/effects/scene_wind.h"

namespace game {

void RegisterEffectsTypes() {
    ls::RegisterComponent<SceneWind>("SceneWind");
    ls::RegisterComponent<ImpactSound>("ImpactSound").Requires<ls::AudioSource>();
}

}  // namespace game

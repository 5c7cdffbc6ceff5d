/*
 * Registers the effect components under fixed names, one call per type. Two of them also state
 * which component they need beside them on their object. A new effect needs its include and its
 * line here.
 */
#include "game/effects/register_effects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/ui/graphics.h"
#include "game/effects/arrow_destroy.h"
#include "game/effects/ball_control.h"
#include "game/effects/blink.h"
#include "game/effects/coin_counter.h"
#include "game/effects/explosions_billboard.h"
#include "game/effects/explosions_particle_system_scaler.h"
#include "game/effects/font_fix.h"
#include "game/effects/fps_display.h"
#include "game/effects/helicopter_wings.h"
#include "game/effects/impact_sound.h"
#include "game/effects/light_behavior_auto.h"
#include "game/effects/scene_wind.h"
#include "game/effects/show_with_text.h"
#include "game/effects/texture_drift.h"
#include "game/effects/timed_spinner.h"
#include "game/effects/ui_sway.h"

namespace game {

void RegisterEffectsTypes() {
    // The string is the name the type is registered under, separate from the C++ class name:
    // renaming the class alone leaves it unchanged.
    ls::RegisterComponent<SceneWind>("SceneWind");
    // ImpactSound looks for its source on its own object and stays silent without one.
    ls::RegisterComponent<ImpactSound>("ImpactSound").Requires<ls::AudioSource>();
    ls::RegisterComponent<TimedSpinner>("TimedSpinner");
    ls::RegisterComponent<TextureDrift>("TextureDrift");
    // Blink has no requirement although it takes its object's graphic, since it copes with having
    // none.
    ls::RegisterComponent<Blink>("Blink");
    ls::RegisterComponent<ShowWithText>("ShowWithText");
    ls::RegisterComponent<UiSway>("UiSway");
    ls::RegisterComponent<CoinCounter>("CoinCounter");
    ls::RegisterComponent<FPSDisplay>("FPSDisplay");
    ls::RegisterComponent<HelicopterWings>("HelicopterWings");
    ls::RegisterComponent<LightBehaviorAuto>("LightBehaviorAuto");
    ls::RegisterComponent<BallControl>("BallControl");
    ls::RegisterComponent<ExplosionsParticleSystemScaler>("ExplosionsParticleSystemScaler");
    ls::RegisterComponent<ArrowDestroy>("ArrowDestroy");
    // FontFix works on its object's label, hence the Text.
    ls::RegisterComponent<FontFix>("FontFix").Requires<ls::Text>();
    ls::RegisterComponent<ExplosionsBillboard>("ExplosionsBillboard");
}

}  // namespace game

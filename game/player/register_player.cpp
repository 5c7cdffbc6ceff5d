#include "game/player/register_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/physics/character_controller.h"
#include "game/player/character_motor.h"
#include "game/player/cross_hair.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_input_controller.h"
#include "game/player/gun.h"
#include "game/player/gun_handdle.h"
#include "game/player/gun_mecanim.h"
#include "game/player/lungs_settings.h"
#include "game/player/muzzle_flash.h"
#include "game/player/player_ui_manager.h"
#include "game/player/senstivity_settings.h"
#include "game/player/shell_drop.h"
#include "game/player/slider_settings.h"
#include "game/player/tutorial_level_one.h"
#include "game/player/weapon_zoom.h"
#include "game/player/zoom_wheel.h"

namespace game {

void RegisterPlayerTypes() {
    ls::RegisterComponent<CharacterMotor>("CharacterMotor").Requires<ls::CharacterController>();
    ls::RegisterComponent<FPSController>("FPSController").Requires<CharacterMotor>();
    ls::RegisterComponent<PlayerUIManager>("PlayerUIManager");
    ls::RegisterComponent<SenstivitySettings>("SenstivitySettings");
    ls::RegisterComponent<TutorialLevelOne>("TutorialLevelOne");
    // The rifle rig, its input and the scope HUD.
    ls::RegisterComponent<FPSInputController>("FPSInputController").Requires<FPSController>();
    ls::RegisterComponent<GunHanddle>("GunHanddle");
    ls::RegisterComponent<Gun>("Gun").Requires<ls::AudioSource>();
    ls::RegisterComponent<GunMecanim>("GunMecanim").Requires<ls::AudioSource>();
    ls::RegisterComponent<ShellDrop>("ShellDrop").Requires<ls::AudioSource>();
    ls::RegisterComponent<MuzzleFlash>("MuzzleFlash");
    ls::RegisterComponent<WeaponZoom>("WeaponZoom");
    ls::RegisterComponent<CrossHair>("CrossHair");
    ls::RegisterComponent<SliderSettings>("SliderSettings");
    ls::RegisterComponent<ZoomWheel>("ZoomWheel");
    ls::RegisterComponent<LungsSettings>("LungsSettings");
}

}  // namespace game

/*
 * Makes the player's component types known to the engine, each under a string name and, where
 * needed, with the component it depends on. The string need not match the class name, so renaming
 * a class does not call for a new string. Game types named in a Requires are registered ahead of
 * the types that depend on them.
 */
#include "game/player/register_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/action_camera.h"
#include "game/player/action_presets.h"
#include "game/player/apply_gun_texture.h"
#include "game/player/bullet.h"
#include "game/player/cam_shake.h"
#include "game/player/character_motor.h"
#include "game/player/cross_hair.h"
#include "game/player/custom_action_camera.h"
#include "game/player/final_camera_effect.h"
#include "game/player/final_shot_director.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_input_controller.h"
#include "game/player/gun.h"
#include "game/player/gun_handle.h"
#include "game/player/gun_mecanim.h"
#include "game/player/hit_zones.h"
#include "game/player/last_bullet_effect.h"
#include "game/player/look_at.h"
#include "game/player/look_at_rotation_locked.h"
#include "game/player/lungs_settings.h"
#include "game/player/muzzle_flash.h"
#include "game/player/player_ui_manager.h"
#include "game/player/sensitivity_settings.h"
#include "game/player/shell_drop.h"
#include "game/player/slider_settings.h"
#include "game/player/smooth_follow.h"
#include "game/player/sniper_manager.h"
#include "game/player/sniper_texture.h"
#include "game/player/tutorial_level_one.h"
#include "game/player/weapon_zoom.h"
#include "game/player/zoom_wheel.h"

namespace game {

void RegisterPlayerTypes() {
    // Requires declares a dependency on another component type; types without it either stand
    // alone or test for their partners while running.
    ls::RegisterComponent<ActionCamera>("ActionCamera").Requires<ls::Camera>();
    ls::RegisterComponent<BulletFollowPreset>("BulletFollowPreset");
    ls::RegisterComponent<FastHitPreset>("FastHitPreset");
    ls::RegisterComponent<HitSlowPreset>("HitSlowPreset");
    ls::RegisterComponent<SlowHitPreset>("SlowHitPreset");
    ls::RegisterComponent<SlowmotionPreset>("SlowmotionPreset");
    ls::RegisterComponent<Bullet>("Bullet").Requires<ls::Rigidbody>();
    // The base of the hit zones is registered as a type of its own, next to the kinds derived from
    // it.
    ls::RegisterComponent<BulletHitZone>("BulletHitZone");
    // Body and head zones add their collider themselves when the object has no collider of any kind.
    ls::RegisterComponent<Hit_Body>("Hit_Body");
    ls::RegisterComponent<Hit_Head>("Hit_Head");
    // Hit_Box has no step of its own that adds a collider, unlike the body and head zones, so it
    // relies on the one its object carries.
    ls::RegisterComponent<Hit_Box>("Hit_Box");
    ls::RegisterComponent<Hit_Normal>("Hit_Normal");
    ls::RegisterComponent<SniperManager>("SniperManager");
    // First link of a chain: FPSInputController needs FPSController, which needs CharacterMotor,
    // which needs the engine's CharacterController. Removing one of them affects all those above
    // it.
    ls::RegisterComponent<CharacterMotor>("CharacterMotor").Requires<ls::CharacterController>();
    ls::RegisterComponent<FPSController>("FPSController").Requires<CharacterMotor>();
    ls::RegisterComponent<PlayerUIManager>("PlayerUIManager");
    // The registered name lacks an "i" that the class name has. Data that names the component has
    // to use this spelling, so the string must not be corrected on its own.
    ls::RegisterComponent<SensitivitySettings>("SenstivitySettings");
    ls::RegisterComponent<TutorialLevelOne>("TutorialLevelOne");
    ls::RegisterComponent<LastBulletEffect>("LastBulletEffect");
    ls::RegisterComponent<FinalCameraEffect>("FinalCameraEffect");
    ls::RegisterComponent<FinalShotDirector>("FinalShotDirector");
    ls::RegisterComponent<CustomActionCamera>("CustomActionCamera");
    ls::RegisterComponent<SmoothFollow>("SmoothFollow");
    ls::RegisterComponent<LookAt>("LookAt");
    ls::RegisterComponent<LookAtRotationLocked>("LookAtRotationLocked");
    ls::RegisterComponent<CamShake>("CamShake").Requires<ls::Camera>();
    ls::RegisterComponent<ApplyGunTexture>("ApplyGunTexture");
    ls::RegisterComponent<SniperTexture>("SniperTexture");
    // The rifle rig, its input and the scope HUD.
    ls::RegisterComponent<FPSInputController>("FPSInputController").Requires<FPSController>();
    // The name has a doubled "d" while the class is GunHandle: asking for "GunHanddle" yields this
    // class.
    ls::RegisterComponent<GunHandle>("GunHanddle");
    ls::RegisterComponent<Gun>("Gun").Requires<ls::AudioSource>();
    // Derives from Gun, yet states the audio source again, so the requirement is plain for this
    // name as well.
    ls::RegisterComponent<GunMecanim>("GunMecanim").Requires<ls::AudioSource>();
    ls::RegisterComponent<ShellDrop>("ShellDrop").Requires<ls::AudioSource>();
    // Needs no Light here: MuzzleFlash looks for one at startup and does nothing when there is
    // none.
    ls::RegisterComponent<MuzzleFlash>("MuzzleFlash");
    ls::RegisterComponent<WeaponZoom>("WeaponZoom");
    ls::RegisterComponent<CrossHair>("CrossHair");
    ls::RegisterComponent<SliderSettings>("SliderSettings");
    ls::RegisterComponent<ZoomWheel>("ZoomWheel");
    // Its gauge, animator and sound are handles set through the schema, and may sit on other
    // objects, so none is required on its own object.
    ls::RegisterComponent<LungsSettings>("LungsSettings");
}

}  // namespace game

#pragma once
// One rifle of the player's rig. It decides whether a shot may leave (fire rate, the chambered round,
// the bolt and reload cycle), picks the bullet to fire (the one the final-shot camera follows when the
// shot ends the mission or is a headshot on an enemy), freezes the target of a final shot and stops
// fleeing vehicles and boats, works the bolt, reloads, sways with the player's movement and drives the
// scope view while zoomed. This base plays its poses on a clip player (a rifle without an animator);
// the game's rifles use the animator variant GunMecanim.
//
// States (`gunState`): 0 ready, 1 cooling down after a shot, 2 working the bolt, 3 reload requested,
// 4 reloading. A press that passes the fire-rate test while the rifle is not ready only puts it back to
// ready; the button held on after its press fires again once the rifle is ready and cancels nothing.

#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "game/player/fps_controller.h"

namespace ls {
struct RaycastHit;
}

namespace game {

class Gun : public ls::Component {
  public:
    static constexpr int32_t kReady = 0;
    static constexpr int32_t kCoolingDown = 1;
    static constexpr int32_t kWorkingBolt = 2;
    static constexpr int32_t kReloadRequested = 3;
    static constexpr int32_t kReloading = 4;

    /// The rifle is the shown one; nothing fires or updates while false.
    bool Active = true;
    /// Fired when the shot is a final shot; the ordinary bullet otherwise.
    ls::AssetRef<ls::Template> BulletWithActionCam;
    ls::AssetRef<ls::Template> BulletWithNoActionCam;
    /// Life of a fired bullet, seconds.
    float LifeTimeBullet = 5.0f;
    /// The ejected cartridge case and where it leaves.
    ls::AssetRef<ls::Template> Shell;
    ls::Handle<ls::GameObject> ShellSpawn;
    /// Where the muzzle flash shows, and the flash.
    ls::Handle<ls::GameObject> MuzzlePoint;
    ls::AssetRef<ls::Template> MuzzleFX;
    /// The view camera: aim origin and field of view. Given by the gun handler.
    ls::Handle<ls::Camera> NormalCamera;
    /// Least time between two shots, seconds.
    float FireRate = 0.2f;
    /// Upward kick of every shot, degrees.
    float KickPower = 10.0f;
    /// Zoom steps of the clip-player rifle (fields of view, degrees).
    std::vector<float> ZoomFOVLists;
    int32_t IndexZoom = 0;
    /// Aim offset, moved by OffsetAdjust; nothing reads it.
    ls::Vec2 Offset{0.0f, 0.0f};
    /// Wait after a shot before the bolt is worked, seconds.
    float CooldownTime = 0.8f;
    /// Point of the bolt animation (normalised time) at which the case leaves.
    float BoltTime = 0.35f;
    /// Texture names: the crosshair drawn while not zoomed, and one no operation draws.
    std::string CrosshairImg;
    std::string CrosshairZoom;
    /// The gun view is switched off while zoomed.
    bool HideGunWhileZooming = true;
    ls::AssetRef<ls::AudioClip> SoundGunFire;
    ls::AssetRef<ls::AudioClip> SoundBoltEnd;
    ls::AssetRef<ls::AudioClip> SoundBoltStart;
    ls::AssetRef<ls::AudioClip> SoundReloadStart;
    ls::AssetRef<ls::AudioClip> SoundReloadEnd;
    /// Look multiplier while not zoomed.
    float MouseSensitive = 1.0f;
    bool Zooming = false;
    /// Chamber the next round at once instead of working the bolt.
    bool SemiAuto = false;
    /// Reloads never use up AmmoPack.
    bool InfinityAmmo = true;
    int32_t BulletNum = 1;
    int32_t Spread = 0;
    /// Rounds in the magazine and its size; the round in the chamber (0 or 1); spare rounds.
    int32_t Clip = 30;
    int32_t ClipSize = 30;
    int32_t AmmoIn = 1;
    int32_t AmmoPack = 90;
    int32_t AmmoPackMax = 90;
    /// Look multiplier while zoomed; recomputed every zoomed frame from the field of view.
    float MouseSensitiveZoom = 0.5f;
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    /// The player's first-person motor, whose look multipliers and kick the rifle writes.
    ls::Handle<FPSController> FPSmotor;
    /// The clip player of this variant; the one on the rifle when not authored.
    ls::Handle<ls::AnimationPlayer> AnimationObject;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The case of this bolt cycle has left.
    bool boltout = false;
    /// Game time of the last shot, seconds.
    float timefire = 0.0f;
    int32_t gunState = kReady;
    ls::Handle<ls::AudioSource> audiosource;
    /// The camera's unzoomed field of view, degrees.
    float fovTemp = 0.0f;
    /// Game time of the last shot, for the cool-down.
    float cooldowntime = 0.0f;
    /// The rifle's rest pose, taken when it is created.
    ls::Quat rotationTemp = ls::kQuatIdentity;
    ls::Vec3 positionTemp = ls::kVec3Zero;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();
    void OnFixedUpdate() { UpdateFixedGun(); }
    void OnUpdate() { UpdateGun(); }
    void OnGui();

    /// Shows or hides the rifle: hidden rifles are switched off; either way the zoom ends, the rifle
    /// drops below its rest position (it rises back through the sway) and the view's field of view
    /// returns to normal.
    void SetActive(bool show);

    /// Sway with the player's movement, every physics step.
    virtual void UpdateFixedGun();
    /// The state machine and the scope view, every frame.
    virtual void UpdateGun();
    /// Clip-player rifles: one zoom step up (delta 1 or more) or down, within ZoomFOVLists.
    virtual void ZoomDelta(int32_t delta);
    /// Only when ready: empties the chamber and the magazine and asks for a reload.
    virtual void Reload();
    virtual void Zoom(bool zoom);
    /// Next zoom step; past the last one the zoom ends.
    virtual void ZoomToggle();
    virtual void OffsetAdjust(ls::Vec2 delta);
    virtual void ShootAnimation();
    /// A press of the fire button: fires once when allowed (see the header comment), and cancels a
    /// cool-down, bolt or reload in progress.
    virtual void Shoot();
    /// The fire button held down after its press: fires when the rifle is ready, and cancels nothing, so
    /// a held button neither keeps the bolt or the reload from ending nor spends rounds.
    void ShootHeld();

    /// Puts a rifle in any other state back to ready; run once a second after it is created.
    void GunStateChange();
    /// Seconds from a shot fired now to its striking `target`, `distance` metres away: none for a tyre,
    /// which the shot's ray takes off at once, else the bullet's flight (0 without a bullet to fire).
    float StrikeSeconds(const ls::GameObject& target, float distance) const;

  protected:
    /// Ejects a case from ShellSpawn with a push to the right and a random spin.
    void EjectShell();
    /// Fills the magazine after a reload; returns whether it holds a round.
    bool RefillClip();
    /// The per-frame steps both variants end with: the look multipliers, the time-scaled sound pitch.
    void ApplyLookSensitivity();
    void FollowTimeScale();
    /// Eases the field of view a tenth of the way back to fovTemp.
    void EaseFieldOfViewBack();
    /// While zoomed the bolt rolls the view and kicks it a little.
    void KickWhileZooming(ls::Vec3 rollOffset, float kick);
    void PlaySound(const ls::AssetRef<ls::AudioClip>& clip);
    // Steps of the state machine that both variants share; the caller plays the pose.
    /// Ready with an empty chamber and a round in the magazine: the bolt starts; the caller then takes
    /// the round from the magazine.
    void StartBolt();
    /// Cooling down: ready once CooldownTime has passed since the shot.
    void CoolDown();
    /// Working the bolt at `progress` (normalised time of the bolt pose, -1 while it does not play):
    /// ejects the case past BoltTime; returns true once the round is chambered (past 0.9).
    bool WorkBolt(float progress);
    /// Reload requested: returns true when the reload starts (rounds to spare, or infinite ones).
    bool StartReload();

  private:
    void FireBullet();
    /// Whether the shot that hit `hit` ends the mission or is a headshot on an enemy; freezes that
    /// target and stops the boats when it does.
    bool IsFinalShot(const ls::RaycastHit& hit);
    /// Normalised time of the clip `name` on the clip player, or -1 while it does not play.
    float ClipProgress(const std::string& name) const;
    void PlayClip(const std::string& name);
    void UpdateClipState();

    std::string playingClip_;
    bool zoomStepReported_ = false;
    bool restTaken_ = false;
    float clipStarted_ = 0.0f;
};

}  // namespace game

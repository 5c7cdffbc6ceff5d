/*
 * Runs one rifle as a state machine in which rounds move from AmmoPack to Clip to the chamber,
 * AmmoIn. Shoot spends the chambered round, spawns the bullets and sets the next state; UpdateGun
 * then advances that state every frame, using the progress of the playing pose to time the bolt
 * and the reload. UpdateFixedGun separately eases the rifle around the rest pose that OnCreate
 * recorded, so OnCreate has to come first. Zooming is shared by the scope view, the look
 * multipliers, the kick and the crosshair.
 */
#include "game/player/gun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/boats.h"
#include "game/combat/damage_manager.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/hit_tyre.h"
#include "game/player/bullet.h"
#include "game/player/cross_hair.h"
#include "game/player/final_camera_effect.h"
#include "game/player/final_shot_director.h"
#include "game/player/hit_zones.h"
#include "game/session/level_session.h"

namespace game {

namespace {
// How far below its rest position a rifle is put when it is created or shown, metres.
constexpr ls::Vec3 kDrop{0.0f, 1.0f, 0.0f};
// The clip player's cross-fade between poses, seconds.
constexpr float kPoseFade = 0.5f;
}  // namespace

void Gun::Describe(ls::Schema& s) {
    s.Field("Active", Active).Required("BulletWithActionCam", BulletWithActionCam);
    s.Required("BulletWithNoActionCam", BulletWithNoActionCam).Field("LifeTimeBullet", LifeTimeBullet);
    s.Field("Shell", Shell).Field("ShellSpawn", ShellSpawn).Field("MuzzlePoint", MuzzlePoint);
    s.Field("MuzzleFX", MuzzleFX).Field("NormalCamera", NormalCamera).Field("FireRate", FireRate);
    s.Field("KickPower", KickPower).Field("ZoomFOVLists", ZoomFOVLists).Field("IndexZoom", IndexZoom);
    s.Field("Offset", Offset).Field("CooldownTime", CooldownTime).Field("BoltTime", BoltTime);
    s.Field("CrosshairImg", CrosshairImg).Field("CrosshairZoom", CrosshairZoom);
    s.Field("HideGunWhileZooming", HideGunWhileZooming).Field("SoundGunFire", SoundGunFire);
    s.Field("SoundBoltEnd", SoundBoltEnd).Field("SoundBoltStart", SoundBoltStart);
    s.Field("SoundReloadStart", SoundReloadStart).Field("SoundReloadEnd", SoundReloadEnd);
    s.Field("MouseSensitive", MouseSensitive).Field("Zooming", Zooming).Field("SemiAuto", SemiAuto);
    s.Field("InfinityAmmo", InfinityAmmo).Field("BulletNum", BulletNum).Field("Spread", Spread);
    s.Field("Clip", Clip).Field("ClipSize", ClipSize).Field("AmmoIn", AmmoIn).Field("AmmoPack", AmmoPack);
    s.Field("AmmoPackMax", AmmoPackMax).Field("MouseSensitiveZoom", MouseSensitiveZoom);
    s.Field("IdlePose", IdlePose).Field("ShootPose", ShootPose).Field("ReloadPose", ReloadPose);
    s.Field("BoltPose", BoltPose).Field("FPSmotor", FPSmotor).Field("AnimationObject", AnimationObject);
    s.Operation("Shoot", &Gun::Shoot).Operation("Reload", &Gun::Reload).Operation("Zoom", &Gun::Zoom);
    s.Operation("ZoomToggle", &Gun::ZoomToggle).Operation("ZoomDelta", &Gun::ZoomDelta);
    s.Operation("OffsetAdjust", &Gun::OffsetAdjust);
    s.Operation("SetActive", &Gun::SetActive).Operation("GunStateChange", &Gun::GunStateChange);
}

void Gun::OnCreate() {
    ls::Transform& t = transform();
    rotationTemp = t.localRotation();
    positionTemp = t.localPosition();
    restTaken_ = true;
    // The drop comes after the rest position is read; the other way round, the sway would settle a
    // metre too low.
    t.SetLocalPosition(positionTemp - kDrop);
    audiosource = GetComponent<ls::AudioSource>();
    Zooming = false;
    if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
    // The chamber holds one round at most. An authored 0 stays 0, and the first update then works
    // the bolt if the magazine has a round.
    AmmoIn = std::min(AmmoIn, 1);
    Invoke("GunStateChange", 1.0f);
}

void Gun::OnStart() {
    if (!AnimationObject) AnimationObject = GetComponent<ls::AnimationPlayer>();
}

void Gun::GunStateChange() {
    if (gunState != kReady) gunState = kReady;
}

void Gun::SetActive(bool show) {
    Active = show;
    gameObject().SetActive(show);
    Zooming = false;
    IndexZoom = 0;
    // A rifle never shown yet has no rest pose to drop from: it takes the authored one when it wakes.
    if (restTaken_) transform().SetLocalPosition(positionTemp - kDrop);
    // Set at once rather than eased, because UpdateGun returns early for a hidden rifle and would
    // never finish the easing.
    if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

void Gun::Zoom(bool zoom) { Zooming = zoom; }

void Gun::ZoomToggle() {
    Zooming = true;
    // The size is cast before 1 is subtracted, so an empty list gives -1 instead of wrapping
    // round, and the zoom simply ends. With three steps, calls starting from index 0 give 1, 2,
    // then 0 with the zoom off.
    if (IndexZoom < static_cast<int32_t>(ZoomFOVLists.size()) - 1) {
        ++IndexZoom;
    } else {
        IndexZoom = 0;
        Zooming = false;
    }
}

void Gun::ZoomDelta(int32_t delta) {
    if (!Active) return;
    const int32_t last = static_cast<int32_t>(ZoomFOVLists.size()) - 1;
    // Every delta below 1, including 0, steps down. With three steps, index 2 stays at 2 on a step
    // up; the inner max keeps the index at 0 when the list is empty.
    if (delta >= 1)
        IndexZoom = std::min(IndexZoom + 1, std::max(last, 0));
    else
        IndexZoom = std::max(IndexZoom - 1, 0);
}

void Gun::OffsetAdjust(ls::Vec2 delta) { Offset += delta; }

void Gun::Reload() {
    if (gunState != kReady) return;
    // The discarded rounds do not return to AmmoPack, so reloading a half-full magazine costs what
    // was left in it.
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadRequested;
}

void Gun::Shoot() {
    if (!Active) return;
    const float now = ls::Time::GameTime();
    // More than FireRate must have passed since the last shot; exactly that long is still refused.
    // The test also covers presses that would only cancel a step.
    if (timefire + FireRate >= now) return;
    // A press while the rifle is busy cancels that step without firing. A bolt cancelled before it
    // chambered puts back the round it took, which the next bolt takes again.
    if (gunState != kReady) {
        if (gunState == kWorkingBolt) Clip = Clip + 1;
        // timefire is left alone, so the press after a cancelling one need not wait out FireRate
        // again.
        gunState = kReady;
        return;
    }
    if (AmmoIn >= 1) {
        if (FPSmotor) FPSmotor->Stun(KickPower);
        PlaySound(SoundGunFire);
        // One chambered round pays for all BulletNum bullets, and each casts its own ray.
        for (int32_t i = 0; i < BulletNum; ++i) FireBullet();
        // Nothing else clears this flag, and WorkBolt ejects a case only while it is false. A bolt
        // worked after a reload therefore ejects only if the last shot's case is still inside.
        boltout = false;
        ShootAnimation();
        timefire = cooldowntime = now;
        // Raised once per shot after the bullets have left.
        if (LevelSession::shotFired->subscriberCount() > 0) LevelSession::shotFired->Raise();
        // A semi-automatic rifle stays ready with AmmoIn at 1 while the magazine lasts, so
        // FireRate alone spaces its shots.
        if (SemiAuto) {
            EjectShell();
            if (Clip - 1 >= 0) {
                AmmoIn = 1;
                Clip = Clip - 1;
            } else {
                gunState = kReloadRequested;
            }
        } else {
            gunState = kCoolingDown;
            AmmoIn = AmmoIn - 1;
        }
    }
    // Runs after the branches above so that it overrides the cool-down: a bolt rifle firing its
    // last round with Clip at 0 goes straight to the reload. It also catches a press with both
    // chamber and magazine empty.
    if (Clip <= 0) gunState = kReloadRequested;
}

void Gun::ShootHeld() {
    if (gunState == kReady) Shoot();
}

void Gun::FireBullet() {
    if (!BulletWithActionCam || !NormalCamera) return;
    const ls::Ray aim = NormalCamera->CenterRay();
    const ls::Quat rotation = NormalCamera->transform().rotation();
    // Points at the member instead of copying it, so the address comparison below can tell which
    // bullet was chosen. A ray that hits nothing leaves the ordinary one selected.
    const ls::AssetRef<ls::Template>* bullet = &BulletWithNoActionCam;
    ls::RaycastHit hit;
    if (ls::Physics::Raycast(aim.origin, aim.direction, hit)) {
        ls::GameObject& struck = hit.collider->gameObject();
        // A tyre is shot off at once: the car stops before the bullet is even made.
        if (auto* tyre = struck.GetComponent<Hit_Tyre>()) {
            ls::Destroy(&struck);
            tyre->StopCar();
        }
        // This test also changes the scene when it succeeds, so call it only for a shot that is
        // really being fired.
        if (IsFinalShot(hit)) bullet = &BulletWithActionCam;
    }
    if (*bullet) {
        ls::GameObject* made = ls::Instantiate(**bullet, aim.origin, rotation);
        ls::Destroy(made, LifeTimeBullet);
        if (bullet == &BulletWithActionCam)
            if (FinalShotDirector* director = FinalShotDirector::instance->Get())
                director->BeginShot(transform(), *made);
    }

    const FinalCameraEffect* finalCamera = FinalCameraEffect::instance->Get();
    if (MuzzleFX && MuzzlePoint && finalCamera && finalCamera->showMuzzle) {
        ls::Transform& muzzle = MuzzlePoint->transform();
        // The flash is parented to the muzzle and so moves with the rifle during its three
        // seconds.
        ls::GameObject* flash = ls::Instantiate(*MuzzleFX, muzzle.position(), muzzle.rotation(), &muzzle);
        flash->transform().SetLocalScale(ls::Vec3(1.0f, 1.0f, 1.0f));
        ls::Destroy(flash, 3.0f);
    }
}

float Gun::StrikeSeconds(const ls::GameObject& target, float distance) const {
    if (target.GetComponent<Hit_Tyre>()) return 0.0f;
    const ls::GameObject* made = BulletWithNoActionCam ? BulletWithNoActionCam->root() : nullptr;
    const Bullet* bullet = made ? made->GetComponent<Bullet>() : nullptr;
    const float speed = bullet ? bullet->LaunchSpeed() : 0.0f;
    // A target 300 metres away and a launch speed of 600 give 0.5 seconds. The speed is read from
    // the template's root, so no bullet is spawned, and a zero speed never reaches the division.
    return speed > 0.0f ? distance / speed : 0.0f;
}

bool Gun::IsFinalShot(const ls::RaycastHit& hit) {
    const auto* zone = hit.collider->GetComponent<Hit_Body>();
    const DamageManager* target = zone ? zone->damageManager.Get() : nullptr;
    if (!target || target->npcType != NPCType::Enemy) return false;
    const EnemyManager* registry = EnemyManager::instance->Get();
    const bool lastEnemy = registry && registry->currentEnemies.size() == 1;
    // With one enemy registered, any zone of an enemy counts. With more, or without a registry,
    // only a zone whose Suffix is 0 does.
    if (!lastEnemy && zone->Suffix != 0) return false;

    // From here on the shot is known to be final, so the side effects begin; earlier returns leave
    // the scene untouched.
    if (auto* animator = hit.collider->GetComponentInParent<ls::Animator>()) animator->SetEnabled(false);
    StopBoats();
    if (auto* mover = target->GetComponent<ls::PathMover>()) mover->Stop();
    return true;
}

void Gun::ShootAnimation() {
    if (!AnimationObject) return;
    AnimationObject->Stop();
    PlayClip(ShootPose);
}

void Gun::EjectShell() {
    if (!Shell || !ShellSpawn) return;
    const ls::Transform& spawn = ShellSpawn->transform();
    ls::GameObject* shell = ls::Instantiate(*Shell, spawn.position(), spawn.rotation());
    if (auto* body = shell->GetComponent<ls::Rigidbody>()) {
        body->AddForce(spawn.right() * 2.0f);
        body->AddTorque(ls::EulerAngles(ls::Rng().RotationUniform()) * 10.0f);
    }
    ls::Destroy(shell, 5.0f);
}

// Clip is overwritten, not added to. With a ClipSize of 30, an AmmoPack of 90 becomes 60 and Clip
// 30; an AmmoPack of 12 becomes 0 and Clip 12. The chamber is not filled here, so an empty one
// makes the next update start the bolt.
bool Gun::RefillClip() {
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack < ClipSize) {
        Clip = AmmoPack;
        AmmoPack = 0;
    } else {
        Clip = ClipSize;
        AmmoPack = AmmoPack - ClipSize;
    }
    return Clip >= 1;
}

void Gun::KickWhileZooming(ls::Vec3 rollOffset, float kick) {
    if (!FPSmotor || !Zooming) return;
    FPSmotor->CameraForceRotation(rollOffset);
    FPSmotor->Stun(kick);
}

void Gun::PlaySound(const ls::AssetRef<ls::AudioClip>& clip) {
    if (audiosource && clip) audiosource->PlayOneShot(clip);
}

void Gun::ApplyLookSensitivity() {
    if (!FPSmotor) return;
    const float multiplier = Zooming ? MouseSensitiveZoom : MouseSensitive;
    FPSmotor->sensitivityXMult = multiplier;
    FPSmotor->sensitivityYMult = multiplier;
}

void Gun::FollowTimeScale() {
    // The pitch follows slow motion down to a floor: a time scale of 0.2 still plays at 0.5.
    if (audiosource) audiosource->SetPitch(std::max(ls::Time::TimeScale(), 0.5f));
}

void Gun::EaseFieldOfViewBack() {
    if (!NormalCamera) return;
    // Each call covers a tenth of the remaining gap: from 20 towards 60 it gives 24, then 27.6.
    NormalCamera->fieldOfView = ls::Lerp(NormalCamera->fieldOfView, fovTemp, 0.1f);
}

void Gun::UpdateFixedGun() {
    if (!FPSmotor || !Active) return;
    const CharacterMotor* motor = FPSmotor->motor.Get();
    // Half the motor's velocity, capped at 10. A velocity of 5 gives 2.5 and the wide, quick sway;
    // 3 gives 1.5 and the default; 1 gives 0.5 and the resting case.
    const float speed = ls::Clamp((motor ? ls::Magnitude(motor->velocity()) : 0.0f) / 2.0f, 0.0f, 10.0f);
    float amplitude = 0.1f;
    float frequency = 1.0f;
    if (speed > 2.0f) {
        amplitude = 0.2f;
        frequency = 1.4f;
    } else if (speed < 1.0f) {
        amplitude = 0.05f;
        // A zero frequency stops the motion: the sine term is 0 and the cosine term stays at 1,
        // which holds the rifle 0.015 above its rest height.
        frequency = 0.0f;
    }

    ls::Transform& t = transform();
    const float time = ls::Time::GameTime();
    const float dt = ls::Time::DeltaTime();
    const ls::Vec3 target(positionTemp.x + std::sin(time * 5.0f * frequency) * 0.2f * amplitude,
                          positionTemp.y + std::cos(time * 10.0f * frequency) * 0.3f * amplitude,
                          positionTemp.z);
    // A step of 0.02 seconds closes 8% of the gap. The same easing raises the rifle after the drop
    // in OnCreate or SetActive.
    t.SetLocalPosition(ls::Lerp(t.localPosition(), target, ls::Clamp01(dt * 4.0f)));

    const ls::Vec3 turn(FPSmotor->rotationDif.x, FPSmotor->rotationDif.y, FPSmotor->direction.x * 7.0f);
    const ls::Quat rest = ls::Euler(ls::EulerAngles(rotationTemp) + turn);
    t.SetLocalRotation(ls::Slerp(t.localRotation(), rest, dt * 3.0f));
}

void Gun::UpdateGun() {
    if (!Active) return;
    UpdateClipState();
    // Comes before the scope view below, so the motor gets the MouseSensitiveZoom computed in the
    // previous zoomed frame.
    ApplyLookSensitivity();
    if (FPSmotor) FPSmotor->Noise = Zooming;
    if (Zooming) {
        // IndexZoom can be authored and the list may be empty, so the range is checked before
        // indexing. An outside value leaves the view unchanged and is logged once per rifle, not
        // every frame.
        if (IndexZoom < 0 || IndexZoom >= static_cast<int32_t>(ZoomFOVLists.size())) {
            if (!zoomStepReported_)
                ls::Log("{}: Gun.IndexZoom {} is outside ZoomFOVLists ({} steps)", transform().Path(),
                        IndexZoom, ZoomFOVLists.size());
            zoomStepReported_ = true;
        } else if (NormalCamera) {
            const float fov = ZoomFOVLists[static_cast<size_t>(IndexZoom)];
            NormalCamera->fieldOfView = fov;
            // Narrower views turn more slowly: with MouseSensitive at 1, a field of view of 20
            // gives 0.32 and one of 60 gives 0.96.
            MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * fov;
        }
    } else {
        EaseFieldOfViewBack();
    }
    FollowTimeScale();
}

void Gun::UpdateClipState() {
    switch (gunState) {
        case kReady:
            if (AmmoIn <= 0 && Clip >= 1) {
                PlayClip(BoltPose);
                StartBolt();
                // The round leaves the magazine when the bolt starts, not when it is chambered;
                // Shoot relies on this when it hands the round back after a cancelled bolt.
                Clip = Clip - 1;
            } else if (AmmoIn <= 0) {
                gunState = kReloadRequested;
            }
            break;
        case kCoolingDown:
            CoolDown();
            break;
        case kWorkingBolt:
            if (WorkBolt(ClipProgress(BoltPose))) PlayClip(IdlePose);
            break;
        case kReloadRequested:
            if (StartReload()) PlayClip(ReloadPose);
            break;
        case kReloading:
            // The magazine is filled only at this point, so a reload cancelled earlier takes
            // nothing from AmmoPack.
            if (ClipProgress(ReloadPose) > 0.8f) {
                gunState = kReady;
                if (RefillClip()) PlaySound(SoundReloadEnd);
            }
            break;
        default:
            break;
    }
}

void Gun::StartBolt() {
    gunState = kWorkingBolt;
    KickWhileZooming(ls::Vec3(0.0f, 0.0f, 10.0f), 0.2f);
    PlaySound(SoundBoltStart);
}

void Gun::CoolDown() {
    if (ls::Time::GameTime() >= cooldowntime + CooldownTime) gunState = kReady;
}

bool Gun::WorkBolt(float progress) {
    // Ejection is tested before completion, so a long frame that jumps from 0.3 to 0.95 still
    // ejects the case and chambers the round in one call. A progress of -1 passes neither test,
    // and the bolt stays in work.
    if (progress > BoltTime && !boltout) {
        EjectShell();
        boltout = true;
        KickWhileZooming(ls::Vec3(0.0f, 0.0f, -5.0f), 0.1f);
    }
    if (progress <= 0.9f) return false;
    gunState = kReady;
    AmmoIn = 1;
    PlaySound(SoundBoltEnd);
    return true;
}

bool Gun::StartReload() {
    if (AmmoPack <= 0 && !InfinityAmmo) {
        // With chamber and magazine empty, UpdateClipState requests the reload again on the next
        // frame, so rounds added to AmmoPack later are loaded without a key press.
        gunState = kReady;
        return false;
    }
    gunState = kReloading;
    Zooming = false;
    PlaySound(SoundReloadStart);
    return true;
}

void Gun::PlayClip(const std::string& name) {
    if (!AnimationObject) return;
    AnimationObject->CrossFade(name, kPoseFade);
    // The name and start time are a pair that ClipProgress reads; a pose started without going
    // through here would report no progress.
    playingClip_ = name;
    clipStarted_ = ls::Time::GameTime();
}

float Gun::ClipProgress(const std::string& name) const {
    // The name check matters because clipStarted_ belongs to the last pose played; using it for
    // another clip would give a false progress.
    if (!AnimationObject || playingClip_ != name || !AnimationObject->IsPlaying(name)) return -1.0f;
    float length = 0.0f;
    if (AnimationObject->clip && AnimationObject->clip->name == name) length = AnimationObject->clip->length;
    // A match in the list replaces the length taken from the default clip.
    for (const auto& clip : AnimationObject->clips)
        if (clip && clip->name == name) length = clip->length;
    if (length <= 0.0f) return -1.0f;
    // Measured on the game clock: a 2-second clip started at 10.0 reads 0.8 at 11.6.
    return (ls::Time::GameTime() - clipStarted_) / length;
}

void Gun::OnGui() {
    // The camera handle is tested before enabled() is called on it, so that order must stay.
    if (!Active || !*LevelSession::isGameRunning || !NormalCamera || !NormalCamera->enabled() || Zooming ||
        CrosshairImg.empty())
        return;
    DrawCentredCrosshair(CrosshairImg, ls::Color{1.0f, 0.0f, 0.0f, 1.0f});
}

}  // namespace game

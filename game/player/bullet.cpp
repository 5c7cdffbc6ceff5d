#include "game/player/bullet.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/paths/path_mover.h"
#include "game/effects/scene_wind.h"
#include "game/player/action_camera.h"
#include "game/player/action_preset.h"
#include "game/player/final_camera_effect.h"
#include "game/player/hit_zones.h"
#include "game/player/physics_layers.h"
#include "game/player/weapon_registry.h"

namespace game {

namespace {

// What a bullet's hit cast never meets.
constexpr ls::LayerMask kHitLayers = ls::LayerMask::Everything()
                                         .Without(ls::kIgnoreRaycastLayer)
                                         .Without(ls::kWaterLayer)
                                         .Without(kBulletLayer)
                                         .Without(kEffectsLayer)
                                         .Without(kPlayerLayer);

// The original tuning of the first frame's launch: the muzzle velocity times one frame at 62 frames a
// second. The frame is counted in real time, so that a bullet fired into slow motion (the final shot's
// camera all but freezes the game first) keeps its speed in game time and only looks slow.
constexpr float kLaunchFrames = 62.0f;
constexpr float kShortestCast = 2.0f;
constexpr float kCastStretch = 1.8f;
constexpr float kMinimumFrameMove = 0.2f;
// Only what lies within 60 degrees of the firing direction can be hit.
constexpr float kAheadCosine = 0.5f;
// Room for a penetrating bullet's hits, made when it is created rather than in flight.
constexpr int32_t kReservedHits = 16;

// One buffer of cast results for every bullet: casts never overlap, and its capacity stays.
ls::AppStatic<std::vector<ls::RaycastHit>> castHits;

bool Contains(const std::vector<std::string>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void PointAlong(ls::Transform& t, ls::Vec3 direction) {
    if (ls::SqrMagnitude(direction) > 0.0f) t.SetRotation(ls::LookRotation(direction));
}

}  // namespace

void Bullet::Describe(ls::Schema& s) {
    s.Field("Homing", Homing).Field("Damage", Damage).Field("DamageMethodName", DamageMethodName);
    s.Field("DoHitMethodName", DoHitMethodName)
        .Field("MuzzleVelocity", MuzzleVelocity)
        .Field("LifeTime", LifeTime);
    s.Field("DestroyDuration", DestroyDuration).Field("HitForce", HitForce).Field("HitCountMax", HitCountMax);
    s.Field("DestroyWhenHit", DestroyWhenHit).Field("RunningRaylength", RunningRaylength);
    s.Field("FirstRaylength", FirstRaylength)
        .Field("DetectorLength", DetectorLength)
        .Field("IgnoreTag", IgnoreTag);
    s.Field("DestroyerTag", DestroyerTag).Field("targetLockedOffset", targetLockedOffset);
    s.Field("shouldActiveFinalCam", shouldActiveFinalCam);
}

void Bullet::OnCreate() {
    rigidBodyComp = ls::Handle<ls::Rigidbody>(GetComponent<ls::Rigidbody>());
    collidersHit.reserve(static_cast<std::size_t>(std::clamp(HitCountMax, 1, kReservedHits)));
    if (SceneWind* wind = WeaponRegistry::Environment->Get()) WindSpeed = wind->WindSpeed;
    if (ActionCamera* cam = WeaponRegistry::ActionCam->Get()) {
        actionPreset = ls::Handle<ActionPreset>(cam->GetPresets());
        if (actionPreset) actionPreset->Shoot(&gameObject());
    }
}

void Bullet::OnStart() {
    hasHit = hasHitFirst = destroyed = false;
    targetLocked = nullptr;
    ls::Transform& t = transform();
    initialPosition = pointShoot = latestPosition = t.position();
    initialDirection = t.forward();
    initialVelocity = initialDirection * MuzzleVelocity;
    if (ls::Rigidbody* body = rigidBodyComp.Get()) {
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
        body->SetVelocity(initialDirection * LaunchSpeed());
        PointAlong(t, initialVelocity);
    }
}

float Bullet::LaunchSpeed() const { return MuzzleVelocity * ls::Time::UnscaledDeltaTime() * kLaunchFrames; }

void Bullet::OnUpdate() {
    const float moved = ls::Distance(transform().position(), latestPosition);
    runningmMagnitude = moved == 0.0f ? kMinimumFrameMove : moved;
}

void Bullet::OnFixedUpdate() {
    ls::Transform& t = transform();
    ls::Rigidbody* body = rigidBodyComp.Get();
    if (body && Homing && targetLocked) {
        const ls::Vec3 aim = targetLocked->transform().position() + targetLockedOffset;
        body->SetVelocity(ls::Normalized(aim - t.position()) * MuzzleVelocity);
        PointAlong(t, body->velocity());
    }
    if (!destroyed) RayShoot(false);
    if (!hasHit) RunningDetectTarget();
    latestPosition = t.position();
}

bool Bullet::RayShoot(bool first) {
    ls::Transform& t = transform();
    ls::Vec3 direction = initialDirection;
    if (!first) {
        ls::Rigidbody* body = rigidBodyComp.Get();
        const ls::Vec3 velocity = body ? body->velocity() : ls::kVec3Zero;
        direction = ls::SqrMagnitude(velocity) > 0.0f ? ls::Normalized(velocity) : t.forward();
    }
    // The running cast also covers the whole stretch flown since the last step: the per-frame measure
    // is not known before the first frame ends and misses stretches when a frame runs several steps.
    const float reach =
        first ? FirstRaylength : std::max(runningmMagnitude, ls::Distance(t.position(), latestPosition));
    const float length = std::max(reach, kShortestCast);
    const ls::Vec3 origin = first ? initialPosition : t.position() - direction * length;

    std::vector<ls::RaycastHit>& hits = *castHits;
    ls::Physics::RaycastAll(origin, direction, hits, length * kCastStretch, kHitLayers);
    ls::Physics::SortByDistance(hits);

    bool accepted = false;
    for (const ls::RaycastHit& hit : hits) {
        ls::Collider* collider = hit.collider;
        if (!collider) continue;
        if (ls::Dot(ls::Normalized(hit.point - initialPosition), initialDirection) <= kAheadCosine) continue;
        if (!tagCheck(collider->gameObject().tag())) continue;
        if (&collider->gameObject() == &gameObject()) continue;
        if (!IsFirstHitOn(collider)) continue;
        AcceptHit(hit, first, direction);
        accepted = true;
        // An ended bullet hits nothing further along the stretch (a wall shields what stands behind it).
        if (destroyed) break;
    }
    if (destroyed) {
        if (actionPreset) actionPreset->OnBulletDestroy();
        ls::Destroy(&gameObject());
    }
    return accepted;
}

void Bullet::AcceptHit(const ls::RaycastHit& hit, bool first, ls::Vec3 direction) {
    (first ? hasHitFirst : hasHit) = true;
    targetLocked = nullptr;
    ls::Collider& collider = *hit.collider;
    ls::GameObject& struck = collider.gameObject();
    if (ls::Rigidbody* body = collider.attachedRigidbody())
        body->AddForce(direction * static_cast<float>(HitForce) * ls::Time::DeltaTime());

    if (auto* zone = struck.GetComponent<BulletHitZone>()) {
        if (shouldActiveFinalCam) {
            shouldActiveFinalCam = false;
            if (FinalCameraEffect* impact = FinalCameraEffect::instance->Get())
                impact->ActiveFinalCamera(collider.transform());
        }
        if (auto* body = struck.GetComponentInParent<Hit_Body>(); body && body->damageManager)
            if (auto* mover = body->damageManager->GetComponent<ls::PathMover>()) mover->Stop();
        zone->OnHit(hit, *this);
    }

    collider.SendMessageUpwards(DamageMethodName, static_cast<float>(Damage));
    SendMessageUpwards(DoHitMethodName);

    ++hitcount;
    if (DestroyWhenHit || hitcount >= HitCountMax ||
        tagDestroyerCheck(struck.transform().root().gameObject().tag()))
        destroyed = true;
}

void Bullet::RunningDetectTarget() {
    ls::Transform& t = transform();
    std::vector<ls::RaycastHit>& hits = *castHits;
    ls::Physics::RaycastAll(t.position(), t.forward(), hits, RunningRaylength);
    ls::Physics::SortByDistance(hits);  // the nearest zone is the one reported
    for (const ls::RaycastHit& hit : hits) {
        ls::Collider* collider = hit.collider;
        if (!collider || !tagCheck(collider->gameObject().tag()) || &collider->gameObject() == &gameObject())
            continue;
        auto* zone = collider->gameObject().GetComponent<BulletHitZone>();
        if (!zone || !zone->ActionAllowed()) continue;
        if (!actionPreset || hasHitFirst || targetdetected) continue;
        actionPreset->BaseDistance = zone->BaseActionDistance;
        actionPreset->TargetDetected(*this, *zone, hit.point);
        targetdetected = true;
        targetLocked = nullptr;
    }
}

bool Bullet::tagCheck(std::string_view tag) const { return !Contains(IgnoreTag, tag); }

bool Bullet::tagDestroyerCheck(std::string_view tag) const { return Contains(DestroyerTag, tag); }

bool Bullet::IsFirstHitOn(ls::Collider* collider) {
    const ls::Handle<ls::Collider> handle(collider);
    if (std::find(collidersHit.begin(), collidersHit.end(), handle) != collidersHit.end()) return false;
    collidersHit.push_back(handle);
    return true;
}

}  // namespace game

#pragma once
// The rifle's bullet: a physics body flying at its muzzle velocity that finds what it hits by one ray
// cast per physics step over the stretch it has just flown. Hit zones on the colliders it meets turn
// the hit into damage and effects; a look-ahead cast tells the action camera's preset that a target is
// coming. The final-shot bullet starts the impact camera at the first zone it hits.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game {

class ActionPreset;
class LastBulletEffect;

class Bullet : public ls::Component {
  public:
    bool Homing = true;
    int32_t Damage = 10;
    std::string DamageMethodName = "ApplyDamage";
    std::string DoHitMethodName = "DoHit";
    float MuzzleVelocity = 790.0f;
    float LifeTime = 1.0f;
    float DestroyDuration = 2.0f;
    int32_t HitForce = 3000;
    int32_t HitCountMax = 10;
    bool DestroyWhenHit = true;
    /// Reach of the look-ahead cast for the action camera, metres.
    float RunningRaylength = 40.0f;
    /// Length of the very first hit cast, metres.
    float FirstRaylength = 20.0f;
    float DetectorLength = 2000.0f;
    /// Tags whose colliders are never hit.
    std::vector<std::string> IgnoreTag{"Player"};
    /// Tags of a hit object's root that always end the bullet.
    std::vector<std::string> DestroyerTag{"Finish"};
    static inline ls::AppStatic<int32_t> ignoreWalkThru{0};
    ls::Vec3 targetLockedOffset = ls::kVec3Zero;
    /// The next zone hit starts the final-shot camera (set on the final-shot bullet's template).
    bool shouldActiveFinalCam = false;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The scene's wind at the shot; it does not change the flight.
    ls::Vec3 WindSpeed = ls::kVec3Zero;
    float HitDistance = 0.0f;
    bool hasHit = false;
    bool hasHitFirst = false;
    bool destroyed = false;
    ls::Handle<ActionPreset> actionPreset;
    /// Where the bullet was fired; hit distances are measured from it.
    ls::Vec3 pointShoot = ls::kVec3Zero;
    ls::Vec3 initialPosition = ls::kVec3Zero;
    ls::Vec3 initialVelocity = ls::kVec3Zero;
    ls::Vec3 initialDirection = ls::kVec3Zero;
    std::vector<ls::Handle<ls::Collider>> collidersHit;
    ls::Handle<ls::GameObject> targetLocked;
    ls::Handle<ls::Rigidbody> rigidBodyComp;
    ls::Handle<LastBulletEffect> lastBulletEffect;
    /// Distance moved in the last frame, at least 0.2.
    float runningmMagnitude = 0.0f;
    ls::Vec3 latestPosition = ls::kVec3Zero;
    int32_t hitcount = 0;
    bool targetdetected = false;

    void Describe(ls::Schema& s);
    /// Copies the scene wind and lets the action camera choose its preset for this shot.
    void OnCreate();
    /// Sets off along its forward direction.
    void OnStart();
    /// The speed a bullet fired on this frame flies at, metres a second of game time.
    float LaunchSpeed() const;
    void OnUpdate();
    /// Homing, the hit cast and the look-ahead cast.
    void OnFixedUpdate();

    /// Casts for hits and handles them; true when at least one hit was accepted.
    bool RayShoot(bool first);
    /// The look-ahead cast that reports a target to the action camera's preset.
    void RunningDetectTarget();
    /// False when `tag` is one of IgnoreTag.
    bool tagCheck(std::string_view tag) const;
    /// True when `tag` is one of DestroyerTag.
    bool tagDestroyerCheck(std::string_view tag) const;
    /// False when the collider was hit before; otherwise remembers it and returns true.
    bool IsFirstHitOn(ls::Collider* collider);

  private:
    void AcceptHit(const ls::RaycastHit& hit, bool first, ls::Vec3 direction);
};

}  // namespace game

#pragma once
// The kinds of hit zone: body parts that take damage (and report headshots), heads and boxes that
// take damage, and surfaces that only show the impact.

#include "game/combat/damage_manager.h"
#include "game/player/bullet_hit_zone.h"

namespace game {

/// What the damaging kinds share: the multiplier, the character's DamageManager and the damage step.
class DamageZone : public BulletHitZone {
  public:
    float DamageMult = 1.0f;
    ls::Handle<DamageManager> damageManager;

    void OnHit(const ls::RaycastHit& hit, Bullet& bullet) override;

  protected:
    void DescribeDamage(ls::Schema& s);
    /// The first DamageManager on the zone's root or below it, when none is authored.
    void FindDamageBelowRoot();
    /// Called after the damage, before the sound and effects.
    virtual void AfterDamage(DamageManager&) {}
};

/// A body part: damage with its multiplier, and a headshot report (Suffix 0 is the head).
class Hit_Body : public DamageZone {
  public:
    void Describe(ls::Schema& s);
    /// Adds a box collider when the object has no collider, and finds its character.
    void OnCreate();
    /// Without an authored damageManager, takes the one on the zone or its nearest ancestor.
    void OnStart();

  protected:
    void AfterDamage(DamageManager& target) override;
};

/// A head (on a capsule): damage with its multiplier, no headshot report.
class Hit_Head : public DamageZone {
  public:
    void Describe(ls::Schema& s);
    /// Adds a capsule collider when the object has no collider of any kind, and finds its character.
    void OnCreate();
    /// Without an authored damageManager, takes the first one on the zone's root or below it.
    void OnStart();
};

/// A damageable prop: as Hit_Head, on whatever collider its object has.
class Hit_Box : public DamageZone {
  public:
    void Describe(ls::Schema& s);
    /// Without an authored damageManager, takes the first one on the zone's root or below it.
    void OnStart();
};

/// A surface that only shows the impact and plays the hit sound.
class Hit_Normal : public BulletHitZone {
  public:
    void Describe(ls::Schema& s);
    void OnHit(const ls::RaycastHit& hit, Bullet& bullet) override;
};

}  // namespace game

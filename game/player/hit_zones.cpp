/*
 * Turns a bullet's hit into damage, a sound and impact effects. The damaging zones look up a
 * DamageManager at startup unless one is authored, and share one OnHit that applies damage, calls
 * the AfterDamage hook and then goes on to the sound and the base class. Hit_Normal takes only
 * those last two steps.
 */
#include "game/player/hit_zones.h"

#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "game/player/bullet.h"

namespace game {

void DamageZone::DescribeDamage(ls::Schema& s) {
    DescribeZone(s);
    s.Field("DamageMult", DamageMult).Field("damageManage", damageManager);
}

void DamageZone::FindDamageBelowRoot() {
    if (!damageManager)
        damageManager = ls::Handle<DamageManager>(
            transform().root().gameObject().GetComponentInChildren<DamageManager>());
}

void DamageZone::OnHit(const ls::RaycastHit& hit, Bullet& bullet) {
    const float distance = ls::Distance(bullet.pointShoot, hit.point);
    // A zone without a manager skips the damage but still gives the sound and the impact.
    if (DamageManager* target = damageManager.Get()) {
        // The cast drops the fraction: a DamageMult of 1.5 and a Damage of 25 give 37, and a
        // product below 1 gives 0.
        const auto damage = static_cast<int32_t>(DamageMult * static_cast<float>(bullet.Damage));
        const ls::Vec3 velocity = bullet.transform().forward() * static_cast<float>(bullet.HitForce);
        target->ApplyDamage(damage, velocity, &gameObject(), distance, Suffix);
        AfterDamage(*target);
    }
    AddAudio(hit.point);
    BulletHitZone::OnHit(hit, bullet);
}

void Hit_Body::Describe(ls::Schema& s) { DescribeDamage(s); }

void Hit_Body::OnCreate() {
    // Done before the base OnCreate, so the object already has a collider when that runs.
    if (!GetComponent<ls::Collider>()) gameObject().AddComponent<ls::BoxCollider>();
    BulletHitZone::OnCreate();
}

void Hit_Body::OnStart() {
    // Searches upwards, unlike heads and boxes, which search down from the root. With several
    // characters under one root, a body part still gets the manager of its own branch.
    if (!damageManager) damageManager = ls::Handle<DamageManager>(GetComponentInParent<DamageManager>());
}

// Called for each damaging hit on a body part, with true only when Suffix is 0.
void Hit_Body::AfterDamage(DamageManager& target) { target.ShotDetector(Suffix == 0); }

void Hit_Head::Describe(ls::Schema& s) { DescribeDamage(s); }

void Hit_Head::OnCreate() {
    if (!GetComponent<ls::Collider>()) gameObject().AddComponent<ls::CapsuleCollider>();
    BulletHitZone::OnCreate();
}

void Hit_Head::OnStart() { FindDamageBelowRoot(); }

void Hit_Box::Describe(ls::Schema& s) { DescribeDamage(s); }

void Hit_Box::OnStart() { FindDamageBelowRoot(); }

void Hit_Normal::Describe(ls::Schema& s) { DescribeZone(s); }

void Hit_Normal::OnHit(const ls::RaycastHit& hit, Bullet& bullet) {
    AddAudio(hit.point);
    BulletHitZone::OnHit(hit, bullet);
}

}  // namespace game

/*
 * Stages an exchange of fire with repeating timers and casts no ray. A thug shows only flash and
 * sound until he is dead, while a police officer's shots also drain his own health bar; once it is
 * empty he damages himself through his DamageManager, which carries out the death.
 */
#include "game/combat/enemy_shoot.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "game/combat/damage_manager.h"
#include "game/combat/shot_effects.h"

namespace game {

namespace {
constexpr float kThugFirst = 1.5f;
constexpr float kPoliceFirst = 1;
constexpr int32_t kOwnShotDamage = 100;
}  // namespace

void EnemyShoot::Describe(ls::Schema& s) {
    s.Field("MuzzlePoint", MuzzlePoint).Field("ShootFX", ShootFX);
    s.Field("SoundShoot", SoundShoot).Field("Audio", Audio).Field("isPolice", isPolice);
    s.Field("myHealth", myHealth).Field("health", health).Field("damageToPolice", damageToPolice);
    s.Operation("PoliceShoot", &EnemyShoot::PoliceShoot).Operation("ThugShoot", &EnemyShoot::ThugShoot);
}

void EnemyShoot::OnStart() {
    damagaMan = ls::Handle<DamageManager>(GetComponent<DamageManager>());
    if (!isPolice) {
        InvokeRepeating("ThugShoot", kThugFirst, ls::Rng().Range(1.0f, 2.0f));
        return;
    }
    if (myHealth) {
        // The maximum goes first so that the bar has room for the full value set next.
        myHealth->SetMaxValue(health);
        myHealth->SetValue(health);
    }
    InvokeRepeating("PoliceShoot", kPoliceFirst, ls::Rng().Range(0.5f, 1.0f));
}

// The exchange ends with the shooter's object.
void EnemyShoot::OnDisable() { CancelInvoke(); }

void EnemyShoot::ThugShoot() {
    // A thug without a DamageManager stays silent, just as a dead one does.
    if (const DamageManager* life = damagaMan.Get(); !life || life->isDead) return;
    ShowMuzzleFlash(ShootFX, MuzzlePoint.Get());
    PlayShot(Audio.Get(), SoundShoot);
}

void EnemyShoot::PoliceShoot() {
    if (ShootFX) {
        ShowMuzzleFlash(ShootFX, MuzzlePoint.Get());
        // With health 100 and damageToPolice 30 the bar reads 70, 40, 10 and then 0, so the fourth
        // shot brings the damage below.
        if (myHealth) myHealth->SetValue(myHealth->value() - damageToPolice);
    }
    PlayShot(Audio.Get(), SoundShoot);
    // The bar stops at its minimum 0, so a drained bar reads exactly 0.
    if (myHealth && myHealth->value() == 0)
        if (DamageManager* life = damagaMan.Get())
            life->ApplyDamage(kOwnShotDamage, ls::kVec3Zero, nullptr, 0);
}

}  // namespace game

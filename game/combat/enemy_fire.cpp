/*
 * Makes a gunman shoot at the player on a timer. OnUpdate turns him towards the player, and
 * OnFixedUpdate counts down and, while he is firing and alive, casts the shot along his forward
 * direction. OnStart finds the DamageManager on his object or above it, whose isDead flag holds
 * back further shots.
 */
#include "game/combat/enemy_fire.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/combat/damage_manager.h"
#include "game/combat/player_health.h"
#include "game/combat/shot_effects.h"

namespace game {

void EnemyFire::Describe(ls::Schema& s) {
    s.Field("player", player).Field("ShootFX", ShootFX).Field("MuzzlePoint", MuzzlePoint);
    s.Field("SoundShoot", SoundShoot).Field("Audio", Audio);
    s.Field("timeToShoot", timeToShoot).Field("damage", damage);
    s.Operation("Fire", &EnemyFire::Fire).Operation("StopFire", &EnemyFire::StopFire);
}

void EnemyFire::OnStart() {
    // The first shot waits a full interval too.
    untilNextShot = timeToShoot;
    damageManager = ls::Handle<DamageManager>(GetComponentInParent<DamageManager>());
    isFiring = true;
}

void EnemyFire::OnUpdate() {
    if (ls::GameObject* target = player.Get()) transform().LookAt(target->transform().position());
}

void EnemyFire::OnFixedUpdate() {
    untilNextShot -= ls::Time::DeltaTime();
    if (untilNextShot > 0 || !isFiring) return;
    const DamageManager* life = damageManager.Get();
    if (!life) {
        ls::Log("{}: EnemyFire has no DamageManager on its object or above", gameObject().name());
        // Switching firing off here keeps the message from being logged again at every later step.
        isFiring = false;
        return;
    }
    if (life->isDead) return;
    Fire();
    // Flash and sound follow every shot, whether or not it met the player.
    ShowMuzzleFlash(ShootFX, MuzzlePoint.Get());
    PlayShot(Audio.Get(), SoundShoot);
    untilNextShot = timeToShoot;
}

void EnemyFire::Fire() {
    ls::RaycastHit hit;
    if (!ls::Physics::Raycast(transform().position(), transform().forward(), hit)) return;
    ls::GameObject& target = hit.collider->gameObject();
    // Only the collider reported by the ray counts: if its object is not tagged "Player", the shot
    // does nothing.
    if (!target.CompareTag("Player")) return;
    if (PlayerHealth* health = target.GetComponent<PlayerHealth>())
        health->TakeDamage(damage);
    else
        ls::Log("{}: the player object {} has no PlayerHealth", gameObject().name(), target.name());
}

}  // namespace game

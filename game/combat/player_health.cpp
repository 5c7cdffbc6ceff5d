/*
 * Keeps the health and its bar in step and turns an empty health into a failed level. TakeDamage
 * only subtracts; the next OnUpdate notices the death, so several hits before it still give one
 * failure.
 */
#include "game/combat/player_health.h"

#include "engine/core/schema.h"
#include "game/session/level_session.h"

namespace game {

void PlayerHealth::Describe(ls::Schema& s) {
    s.Field("health", health)
        .Required("healthBar", healthBar)
        .Field("healthParrent", healthParrent)
        .Field("blood", blood);
    s.Operation("TakeDamage", &PlayerHealth::TakeDamage);
}

void PlayerHealth::OnStart() {
    if (healthParrent) healthParrent->SetActive(true);
    if (healthBar) {
        healthBar->SetMaxValue(health);
        healthBar->SetValue(health);
    }
}

void PlayerHealth::TakeDamage(float damage) {
    health -= damage;
    if (healthBar) healthBar->SetValue(healthBar->value() - damage);
    if (blood) blood->SetActive(true);
}

void PlayerHealth::OnUpdate() {
    // Exactly 0 counts as dead, so a health left at its default of 0 fails the level on the first
    // update.
    if (health > 0) return;
    // Deactivating the own object ends these checks: the death is reported once.
    gameObject().SetActive(false);
    LevelSession::Fail(2, FailReason::PlayerDied);
}

}  // namespace game

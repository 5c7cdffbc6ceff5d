/*
 * Tests the tag on the root of the entering collider, so a limb's collider removes the whole
 * figure.
 */
#include "game/missions/destroy_me.h"

#include "game/combat/enemy_manager.h"

namespace game {

void DestroyMe::OnTriggerEnter(ls::Collider& other) {
    ls::GameObject& prisoner = other.transform().root().gameObject();
    if (!prisoner.CompareTag("Prisoner")) return;
    if (EnemyManager* registry = EnemyManager::instance->Get()) registry->EnemyKilled(&prisoner);
    prisoner.SetActive(false);
}

}  // namespace game

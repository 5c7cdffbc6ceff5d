/*
 * Keeps the lists of registered targets and turns reported deaths into the level's outcome through
 * LevelSession. DamageManager adds its object at start and reports the death here. OnCreate
 * publishes the instance, so it has to run before a target's OnStart looks for it, or that target
 * is not registered.
 */
#include "game/combat/enemy_manager.h"

#include <algorithm>

#include "game/session/level_session.h"

namespace game {

namespace {

constexpr float kCompletionDelay = 4.0f;
constexpr float kFailureDelay = 3.0f;

}  // namespace

void EnemyManager::Describe(ls::Schema& s) {
    s.Operation("EnemyKilled", &EnemyManager::EnemyKilled)
        .Operation("CivilianKilled", &EnemyManager::CivilianKilled);
    s.Operation("CivilianPolice", &EnemyManager::CivilianPolice)
        .Operation("BombBagDenoted", &EnemyManager::BombBagDenoted);
    s.Operation("ExplosiveDenoted", &EnemyManager::ExplosiveDenoted);
}

void EnemyManager::OnCreate() { *instance = ls::Handle<EnemyManager>(this); }

// Duplicates are not filtered: an enemy added twice would need two EnemyKilled calls before the
// list empties, since each call erases one entry.
void EnemyManager::AddEnemy(ls::GameObject* human) { currentEnemies.emplace_back(human); }
void EnemyManager::AddCivilian(ls::GameObject* human) { currentCivilians.emplace_back(human); }
void EnemyManager::AddPolice(ls::GameObject* human) { currentPolice.emplace_back(human); }
void EnemyManager::AddBombBag(ls::GameObject* bag) { currentBombs.emplace_back(bag); }
void EnemyManager::AddExplosive(ls::GameObject* bomb) { currentExplosive.emplace_back(bomb); }

void EnemyManager::EnemyKilled(ls::GameObject* human) {
    onEnemyDead->Raise();
    const ls::Handle<ls::GameObject> dead(human);
    // An object that is not in the list changes nothing, yet the test for an empty list still
    // follows and can complete the level.
    if (auto it = std::find(currentEnemies.begin(), currentEnemies.end(), dead); it != currentEnemies.end())
        currentEnemies.erase(it);
    if (!currentEnemies.empty()) return;
    LevelSession::Complete(kCompletionDelay);
}

void EnemyManager::CivilianKilled(ls::GameObject*) {
    LevelSession::Fail(kFailureDelay, FailReason::InnocentKilled);
}

void EnemyManager::CivilianPolice(ls::GameObject*) {
    LevelSession::Fail(kFailureDelay, FailReason::PolicemanKilled);
}

void EnemyManager::BombBagDenoted(ls::GameObject*) { LevelSession::Fail(kFailureDelay, FailReason::VestHit); }

void EnemyManager::ExplosiveDenoted(ls::GameObject*) {}

}  // namespace game

/*
 * Feeds a wave of prisoners into the level through a coroutine that fills free field slots and
 * pauses between arrivals. A defeat frees a slot, restarts that coroutine and completes the level
 * once no path mover is active. Deaths reported by DamageManager take a separate route that only
 * raises PrisonerCounter. The spawn sequences share _spawnedEnemies and countEnemies, so the
 * members carry the progress from one run to the next.
 */
#include "game/missions/survival_mode.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/paths/path_mover.h"
#include "game/combat/damage_manager.h"
#include "game/session/checked.h"
#include "game/session/level_session.h"
#include "game/stories/story.h"

namespace game {

void SurvivalMode::Describe(ls::Schema& s) {
    s.Field("totalEnemy", totalEnemy);
    s.Required("enemyTemplates", enemyTemplates)
        .Required("enemySpawnPoints", enemySpawnPoints)
        .Required("EnemyPaths", EnemyPaths);
    s.Field("TimeBetweenEnemies", TimeBetweenEnemies).Field("maxEnemiesInGame", maxEnemiesInGame);
    s.Field("running", running);
    s.Operation("Start", &SurvivalMode::OnStart).Operation("EnemyDefeated", &SurvivalMode::EnemyDefeated);
    s.Operation("EnemyDefeatedWithDelay", &SurvivalMode::EnemyDefeatedWithDelay);
    s.Operation("SetPrisnorKillInfo", &SurvivalMode::SetPrisonerKillInfo);
}

void SurvivalMode::OnCreate() {
    instance = ls::Handle<SurvivalMode>(this);
    enemyDied_ = DamageManager::onEnemyKilled->Subscribe([this] {
        // The component created last holds the instance, so with two of them only that one counts
        // the kill.
        if (Story::IsSurvival() && instance->Get() == this) SetPrisonerKillInfo();
    });
}

void SurvivalMode::OnStart() { StartSequence(SpawnEnemies()); }

void SurvivalMode::EnemyDefeated() {
    --_spawnedEnemies;
    ++PrisonerCounter;
    if (countEnemies <= totalEnemy) StartSequence(SpawnEnemies());
    if (ls::PathMover::ActiveCount() == 0) LevelSession::CompleteNow();
}

// The string is the operation name registered in Describe, so the two must change together.
void SurvivalMode::EnemyDefeatedWithDelay(int32_t time) { Invoke("EnemyDefeated", static_cast<float>(time)); }

void SurvivalMode::SetPrisonerKillInfo() { ++PrisonerCounter; }

ls::Sequence SurvivalMode::SpawnEnemies() {
    // With maxEnemiesInGame 3 and totalEnemy 5, the first run makes three prisoners, and a defeat
    // lowers the count to 2 so the next run makes one. After the fifth, a pass only takes a slot
    // and waits a frame, which still lets the loop end.
    while (_spawnedEnemies < maxEnemiesInGame) {
        ++_spawnedEnemies;
        if (countEnemies < totalEnemy) {
            ++countEnemies;
            SpawnEnemyAwayFromPlayer();
            co_await ls::WaitSeconds(TimeBetweenEnemies);
        } else {
            co_await ls::NextFrame();
        }
    }
    co_await ls::NextFrame();
}

// The spawn point is drawn without regard to where the player stands.
void SurvivalMode::SpawnEnemyAwayFromPlayer() {
    ls::Random& random = ls::Rng();
    const int a = random.Range(0, static_cast<int>(enemySpawnPoints.size()));
    const int b = random.Range(0, static_cast<int>(enemyTemplates.size()));
    const auto* point = CheckedAt(enemySpawnPoints, a, gameObject().name(), "enemySpawnPoints");
    const auto* prisoner = CheckedAt(enemyTemplates, b, gameObject().name(), "enemyTemplates");
    if (!point || !*point || !prisoner || !*prisoner) return;
    const ls::Transform& spawn = (*point)->transform();
    ls::GameObject* made = ls::Instantiate(**prisoner, spawn.position(), spawn.rotation());
    // The index drawn for the spawn point also selects the route, so reordering one list means
    // reordering the other.
    const auto* route = CheckedAt(EnemyPaths, a, gameObject().name(), "EnemyPaths");
    if (!route || !*route) return;
    if (ls::PathMover* mover = made->GetComponentInChildren<ls::PathMover>()) {
        mover->SetPath(route->Get());
        mover->StartMove();
    }
}

}  // namespace game

#pragma once
// The prisoner rush of the survival mode: prisoners made from templates at spawn points run along
// their routes, a bounded number at a time, until the whole wave has come; every prisoner stopped
// pays at the end.

#include <cstdint>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/paths/path.h"

namespace game {

class SurvivalMode : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<SurvivalMode>> instance;

    /// Prisoners in the whole wave.
    int32_t totalEnemy = 0;
    std::vector<ls::AssetRef<ls::Template>> enemyTemplates;
    std::vector<ls::Handle<ls::GameObject>> enemySpawnPoints;
    /// EnemyPaths[i] is the route that starts at enemySpawnPoints[i].
    std::vector<ls::Handle<ls::Path>> EnemyPaths;
    /// Seconds of pause after each prisoner made.
    float TimeBetweenEnemies = 2;
    /// Most prisoners on the field at once.
    int32_t maxEnemiesInGame = 0;
    std::vector<ls::AssetRef<ls::AnimatorController>> running;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// Prisoners made so far.
    int32_t countEnemies = 0;
    /// Prisoners stopped; the completion pays 25 for each.
    int32_t PrisonerCounter = 0;
    /// The field count the spawn sequences keep.
    int32_t _spawnedEnemies = 0;

    void Describe(ls::Schema& s);
    void OnCreate();
    /// Starts the spawn sequence (the scene may call it again as "Start").
    void OnStart();
    /// A prisoner off the field: counts him, sends the next one, and wins when no runner is left.
    void EnemyDefeated();
    /// EnemyDefeated after `time` seconds of scaled time.
    void EnemyDefeatedWithDelay(int32_t time);
    /// A prisoner shot dead counts as stopped (every enemy's death in the survival mode comes here).
    void SetPrisonerKillInfo();

  private:
    ls::Sequence SpawnEnemies();
    void SpawnEnemyAwayFromPlayer();

    ls::Subscription enemyDied_;
};

}  // namespace game

#pragma once
// The level's registry of targets and the rules that hold in every level: the last enemy's death wins
// the level, the death of an innocent, a police officer or a bomb bag loses it. Every enemy death is
// announced through onEnemyDead.

#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class EnemyManager : public ls::Component {
  public:
    using OnEnemyDead = ls::Event<>;

    static inline ls::AppStatic<ls::Handle<EnemyManager>> instance;
    /// Raised on every enemy death, before the enemy leaves currentEnemies.
    static inline ls::AppStatic<OnEnemyDead> onEnemyDead;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The living registered enemies: the only list a rule reads.
    std::vector<ls::Handle<ls::GameObject>> currentEnemies;
    std::vector<ls::Handle<ls::GameObject>> currentCivilians;
    std::vector<ls::Handle<ls::GameObject>> currentPolice;
    std::vector<ls::Handle<ls::GameObject>> currentBombs;
    std::vector<ls::Handle<ls::GameObject>> currentExplosive;

    void Describe(ls::Schema& s);
    void OnCreate();

    void AddEnemy(ls::GameObject* human);
    void AddCivilian(ls::GameObject* human);
    void AddPolice(ls::GameObject* human);
    void AddBombBag(ls::GameObject* bag);
    void AddExplosive(ls::GameObject* bomb);

    /// Announces the death, removes the enemy and wins the level 4 s later when none is left.
    void EnemyKilled(ls::GameObject* human);
    /// Fails the level 3 s later with "AN INNOCENT HAS BEEN KILLED!".
    void CivilianKilled(ls::GameObject* human);
    /// Fails the level 3 s later with "A Policeman has been killed!".
    void CivilianPolice(ls::GameObject* human);
    /// Fails the level 3 s later with "Dont shoot on the vest".
    void BombBagDenoted(ls::GameObject* bag);
    /// No rule: the blast's victims report for themselves.
    void ExplosiveDenoted(ls::GameObject* bomb);
};

}  // namespace game

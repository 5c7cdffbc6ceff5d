#pragma once
// The prisoner rush of the survival mode. What the completion screen needs of it (the count of
// prisoners stopped) is here; the waves, spawns and escape rules follow with the missions.

#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class SurvivalMode : public ls::Component {
public:
    static inline ls::AppStatic<ls::Handle<SurvivalMode>> instance;

    int32_t totalEnemy = 0;
    int32_t countEnemies = 0;
    /// Prisoners stopped; the completion pays 25 for each.
    int32_t PrisonerCounter = 0;

    void Describe(ls::Schema& s);
    void OnCreate();
    /// A prisoner shot dead counts as stopped.
    void SetPrisnorKillInfo();
};

}  // namespace game

#pragma once
// One target: the level is won once he is dead.

#include "game/missions/mission_script.h"

namespace game {

class LevelTwo : public MissionScript {
public:
    Watched enemy;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool enemyCheck = false;
};

}  // namespace game

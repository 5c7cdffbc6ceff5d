#pragma once
// A hostage held by one gunman: killing the gunman frees the hostage, killing the hostage loses.

#include "game/missions/mission_script.h"

namespace game {

class LevelOne : public MissionScript {
public:
    Watched enemy;
    Watched hostage;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool enemyCheck = false;
    bool hostageCheck = false;
};

}  // namespace game

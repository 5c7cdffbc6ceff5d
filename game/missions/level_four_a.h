#pragma once
// A gunman with a hostage, and a police officer nearby: kill the gunman, spare the hostage and the
// officer.

#include "game/missions/mission_script.h"

namespace game {

class LevelFourA : public MissionScript {
public:
    Watched enemy;
    Watched police;
    Watched hostage;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool enemyCheck = false;
    bool hostageCheck = false;
    bool policeCheck = false;
};

}  // namespace game

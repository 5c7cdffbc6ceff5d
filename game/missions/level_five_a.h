#pragma once
// A gunman and a civilian, each with an outcome of its own: both can be asked for.

#include "game/missions/mission_script.h"

namespace game {

class LevelFiveA : public MissionScript {
public:
    Watched enemy;
    Watched civilian;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool check = false;
    bool check2 = false;
};

}  // namespace game

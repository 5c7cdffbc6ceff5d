#pragma once
// Five gunmen who run while the fire button is held: all must die.

#include "game/missions/mission_script.h"

namespace game {

class LevelFifteen : public MissionScript {
public:
    Watched enemy;
    Watched enemy1;
    Watched enemy2;
    Watched enemy3;
    Watched enemy4;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level 1 s later (bound to a scene event).
    void LevelFail();

private:
    bool check = false;
    static constexpr float kRunSpeed = 3;
};

}  // namespace game

#pragma once
// Three gunmen who break into a run at the first shot, among two civilians.

#include "game/missions/mission_script.h"

namespace game {

class LevelSeven : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;
    Watched enemy3;
    Watched civilian1;
    Watched civilian2;
    float runningSpeed = 0;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level at once (bound to a scene event).
    void LevelFail();

private:
    bool check = false;
    bool check2 = false;
};

}  // namespace game

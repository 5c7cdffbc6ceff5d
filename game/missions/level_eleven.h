#pragma once
// Three gunmen: all must die.

#include "game/missions/mission_script.h"

namespace game {

class LevelEleven : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;
    Watched enemy3;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level at once (bound to a scene event).
    void LevelFailed();

private:
    bool check = false;
};

}  // namespace game

#pragma once
// Two gunmen: both must die.

#include "game/missions/mission_script.h"

namespace game {

class LevelTwelve : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level at once (bound to a scene event).
    void LevelFailed();

private:
    bool check = false;
};

}  // namespace game

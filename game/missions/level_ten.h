#pragma once
// Three gunmen, each of whom must die by a headshot: any other kill loses the level.

#include "game/missions/mission_script.h"

namespace game {

class LevelTen : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;
    Watched enemy3;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level 1 s later (bound to a scene event).
    void LevelFail();
    /// Headshot kills so far.
    int32_t headShots() const { return counter; }

private:
    bool check1 = false;
    bool check2 = false;
    bool check3 = false;
    bool completeCheck = false;
    int32_t counter = 0;
    void Judge(const Watched& enemy, bool& judged);
};

}  // namespace game

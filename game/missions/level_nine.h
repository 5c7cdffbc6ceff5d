#pragma once
// Two gunmen who set off along their paths at the first shot: both must die.

#include "engine/paths/path_mover.h"
#include "game/missions/mission_script.h"

namespace game {

class LevelNine : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;
    ls::Handle<ls::PathMover> enemy1Spline;
    ls::Handle<ls::PathMover> enemy2Spline;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level 2 s later (bound to a scene event).
    void LevelFail();

private:
    bool check = false;
    bool check3 = false;
};

}  // namespace game

#pragma once
// One gunman among three civilians, and only a headshot will do: a body shot loses the level.

#include "game/missions/mission_script.h"

namespace game {

class LevelFour : public MissionScript {
public:
    Watched civilianOne;
    Watched civilianTwo;
    Watched civilianThree;
    Watched enemy;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level 1 s later (bound to a scene event).
    void LevelFail();

private:
    bool check = false;
};

}  // namespace game

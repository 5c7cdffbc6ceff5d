#pragma once
// Two gunmen among two civilians: both gunmen must die and neither civilian.

#include "game/missions/mission_script.h"

namespace game {

class LevelThree : public MissionScript {
public:
    Watched enemyOne;
    Watched enemyTwo;
    Watched civialianOne;
    Watched civialianTwo;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool check = false;
};

}  // namespace game

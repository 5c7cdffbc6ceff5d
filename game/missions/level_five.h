#pragma once
// A gunman who runs for it: kill him before he reaches the escape point, and spare the two
// civilians. The script's trigger volume is the escape point.

#include "engine/core/sequence.h"
#include "engine/physics/colliders.h"
#include "game/missions/mission_script.h"

namespace game {

class LevelFive : public MissionScript {
public:
    Watched enemy;
    Watched civialianOne;
    Watched civialianTwo;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// A body zone entering the escape point: the gunman gets away 1.5 s later unless he is dead by then.
    void OnTriggerEnter(ls::Collider& other);

private:
    bool check = false;
    ls::Sequence Escape();
};

}  // namespace game

#pragma once
// A getaway car that parks and lets its gunman out. The first shot makes both hurry; the script's
// trigger volume is the parking place, where the wheels stop and the gunman steps out 1 s later.

#include <vector>

#include "engine/core/sequence.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/colliders.h"
#include "game/combat/tyre_rotation.h"
#include "game/missions/mission_script.h"

namespace game {

class LevelSix : public MissionScript {
public:
    Watched enemy;
    ls::Handle<ls::PathMover> enemyCar;
    std::vector<ls::Handle<TyreRotation>> tyres;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level at once (bound to a scene event).
    void LevelFail();
    /// A vehicle arriving at the parking place.
    void OnTriggerEnter(ls::Collider& other);

private:
    bool check = false;
    bool check2 = false;
    ls::Sequence Park();
    static constexpr float kRunnerSpeed = 3;
    static constexpr float kCarSpeed = 18;
};

}  // namespace game

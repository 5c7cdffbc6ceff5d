#pragma once
// Gunmen on a bus and in a helicopter: killing the pilot stops the helicopter, killing both men
// on the bus stops the bus, and all three must die.

#include "engine/paths/path_mover.h"
#include "game/missions/mission_script.h"

namespace game {

class LevelFourteen : public MissionScript {
public:
    Watched enemy1;
    Watched enemy3;
    Watched enemy4;
    ls::Handle<ls::PathMover> bus;
    ls::Handle<ls::PathMover> helicopter;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// Fails the level at once (bound to a scene event).
    void LevelFailed();

private:
    bool check = false;
    bool busCheck = false;
    bool heliCheck = false;
};

}  // namespace game

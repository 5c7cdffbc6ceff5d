#pragma once
// Two gunmen in a shoot-out with two police officers: kill both gunmen before an officer falls or
// his health runs out.

#include "game/missions/mission_script.h"

namespace game {

class LevelEight : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;
    Watched police1;
    Watched police2;
    ls::Handle<ls::Slider> police1Slider;
    ls::Handle<ls::Slider> police2Slider;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool check = false;
};

}  // namespace game

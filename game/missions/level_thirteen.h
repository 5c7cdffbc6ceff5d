#pragma once
// Four gunmen in a shoot-out with four police officers: kill every gunman before an officer falls
// or his health runs out.

#include "game/missions/mission_script.h"

namespace game {

class LevelThirteen : public MissionScript {
public:
    Watched enemy1;
    Watched enemy2;
    Watched enemy3;
    Watched enemy4;
    Watched police1;
    Watched police2;
    Watched police3;
    Watched police4;
    ls::Handle<ls::Slider> police1Slider;
    ls::Handle<ls::Slider> police2Slider;
    ls::Handle<ls::Slider> police3Slider;
    ls::Handle<ls::Slider> police4Slider;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool check = false;
};

}  // namespace game

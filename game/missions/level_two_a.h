#pragma once
// A gunman in a shoot-out with a police officer: kill the gunman before the officer falls or his
// health runs out.

#include "game/missions/mission_script.h"

namespace game {

class LevelTwoA : public MissionScript {
public:
    Watched enemy1;
    Watched police1;
    ls::Handle<ls::Slider> police1Slider;

    void Describe(ls::Schema& s);
    void OnUpdate();

private:
    bool check = false;
};

}  // namespace game

#pragma once
// What a level tells the player and pays, written at the top of the level's own file beside its objects
// (`{ "type": "Level", "fields": { "objective": ..., ... }, "objects": [ ... ] }`): the briefing's
// objective and hint, the failure screen's text, the cash paid on completion, the experience and the
// energy cost shown on the level list, and whether its final shot is a long shot, whose camera eases at
// its second rate. Never changed at run time.

#include <cstdint>
#include <string>

#include "engine/core/schema.h"

namespace game {

struct LevelRecord {
    std::string objective;
    std::string hint;
    std::string failText;
    int32_t cash = 0;
    int32_t experience = 0;
    int32_t energy = 0;
    bool longShot = false;

    void Describe(ls::Schema& s);
};

}  // namespace game

/*
 * Ties each field of a level's record to its key in the level's file.
 */
#include "game/stories/level_record.h"

namespace game {

void LevelRecord::Describe(ls::Schema& s) {
    s.Field("objective", objective).Field("hint", hint).Field("failText", failText);
    s.Field("cash", cash).Field("experience", experience).Field("energy", energy).Field("longShot", longShot);
}

}  // namespace game

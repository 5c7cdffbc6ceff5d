/*
 * Lets a scene event resume the path, but only while Story::LevelOf(1) is 0, as levels count from
 * zero.
 */
#include "game/missions/level1.h"

#include "engine/core/schema.h"
#include "game/stories/story.h"

namespace game {

void Level1::Describe(ls::Schema& s) {
    s.Field("spline", spline);
    s.Operation("EnableLoopOnHit", &Level1::EnableLoopOnHit);
}

void Level1::EnableLoopOnHit() {
    if (spline && Story::LevelOf(1) == 0) spline->Resume();
}

}  // namespace game

/*
 * Three separate latches watch overlapping sets of deaths, so each vehicle stops as soon as its
 * own men are dead, without waiting for the win. If the last man dies on the bus, completion and
 * the bus stop are requested in the same frame.
 */
#include "game/missions/level_fourteen.h"

#include "engine/core/schema.h"

namespace game {

void LevelFourteen::Describe(ls::Schema& s) {
    s.Field("enemy1", enemy1).Field("enemy3", enemy3).Field("enemy4", enemy4).Field("bus", bus);
    s.Field("helicopter", helicopter);
    s.Operation("LevelFailed", &LevelFourteen::LevelFailed);
}

void LevelFourteen::OnUpdate() {
    if (!check && enemy1.isDead() && enemy3.isDead() && enemy4.isDead()) {
        check = true;
        Complete(2);
    }
    if (!heliCheck && enemy1.isDead()) {
        heliCheck = true;
        if (helicopter) helicopter->Stop();
    }
    if (!busCheck && enemy3.isDead() && enemy4.isDead()) {
        busCheck = true;
        if (bus) bus->Stop();
    }
}

void LevelFourteen::LevelFailed() { FailNow(); }

}  // namespace game

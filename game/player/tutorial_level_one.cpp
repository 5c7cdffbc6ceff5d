#include "game/player/tutorial_level_one.h"

#include "engine/core/schema.h"

namespace game {

void TutorialLevelOne::Describe(ls::Schema& s) {
    s.Field("fireButton", fireButton).Field("reloadButton", reloadButton).Field("PlayerFpsLvl1", PlayerFpsLvl1);
    s.Field("FirstHand", FirstHand).Field("SecondHand", SecondHand).Field("FirstRun", FirstRun);
}

void TutorialLevelOne::OnCreate() { instance = ls::Handle<TutorialLevelOne>(this); }

}  // namespace game

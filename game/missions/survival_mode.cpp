#include "game/missions/survival_mode.h"

#include "engine/core/schema.h"

namespace game {

void SurvivalMode::Describe(ls::Schema& s) {
    s.Field("totalEnemy", totalEnemy).Field("countEnemies", countEnemies).Field("PrisonerCounter", PrisonerCounter);
    s.Operation("SetPrisnorKillInfo", &SurvivalMode::SetPrisnorKillInfo);
}

void SurvivalMode::OnCreate() { instance = ls::Handle<SurvivalMode>(this); }

void SurvivalMode::SetPrisnorKillInfo() { ++PrisonerCounter; }

}  // namespace game

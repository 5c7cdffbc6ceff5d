#include "game/combat/hit_tyre.h"

#include "engine/core/schema.h"
#include "game/flow/game_state_manager.h"

namespace game {

void Hit_Tyre::Describe(ls::Schema& s) {
    s.Field("isCompleteNeed", isCompleteNeed).Required("car", car).Field("particle", particle);
    s.Operation("StopCar", &Hit_Tyre::StopCar);
}

void Hit_Tyre::StopCar() {
    if (isCompleteNeed)
        if (GameStateManager* gsm = GameStateManager::instance->Get()) gsm->LevelCompleted(5);
    if (!car) return;
    car->Stop();
    if (!particle) return;
    particle->gameObject().SetActive(true);
    particle->Play();
}

}  // namespace game

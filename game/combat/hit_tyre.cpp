/*
 * Ends a vehicle's run in one call: first the win, then the car, then the smoke.
 */
#include "game/combat/hit_tyre.h"

#include "engine/core/schema.h"
#include "game/session/level_session.h"

namespace game {

void Hit_Tyre::Describe(ls::Schema& s) {
    s.Field("isCompleteNeed", isCompleteNeed).Required("car", car).Field("particle", particle);
    s.Operation("StopCar", &Hit_Tyre::StopCar);
}

void Hit_Tyre::StopCar() {
    if (isCompleteNeed) LevelSession::Complete(5);
    // The win above counts even without a car, but the smoke needs one.
    if (!car) return;
    car->Stop();
    if (!particle) return;
    particle->gameObject().SetActive(true);
    particle->Play();
}

}  // namespace game

#include "game/combat/hit_tyre.h"

#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "game/session/level_session.h"

namespace game {

void Hit_Tyre::Describe(ls::Schema& s) {
    s.Field("isCompleteNeed", isCompleteNeed).Field("car", car).Field("particle", particle);
    s.Operation("StopCar", &Hit_Tyre::StopCar);
}

void Hit_Tyre::StopCar() {
    if (isCompleteNeed) LevelSession::Complete(5);
    if (!car) {
        ls::Log("{}: car is not set", gameObject().name());
        return;
    }
    car->Stop();
    if (!particle) return;
    particle->gameObject().SetActive(true);
    particle->Play();
}

}  // namespace game

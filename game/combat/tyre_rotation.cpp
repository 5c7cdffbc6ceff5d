/*
 * Turns the wheels once per update while move is set, which the Move operation switches.
 */
#include "game/combat/tyre_rotation.h"

#include "engine/core/log.h"
#include "engine/core/schema.h"

namespace game {

namespace {
constexpr std::size_t kWheels = 4;
}

void TyreRotation::Describe(ls::Schema& s) {
    s.Field("rotationVector", rotationVector)
        .Required("tyres", tyres)
        .Field("speed", speed)
        .Field("move", move);
    s.Operation("Move", &TyreRotation::Move);
}

void TyreRotation::OnUpdate() {
    if (!move) return;
    // A short list turns no wheel at all, and warned_ keeps the log to one line instead of one per
    // frame.
    if (tyres.size() < kWheels) {
        if (!warned_) ls::Log("{}: tyres has {} entries, 4 are needed", gameObject().name(), tyres.size());
        warned_ = true;
        return;
    }
    // Entries past the fourth are ignored; an empty one is skipped.
    for (std::size_t i = 0; i < kWheels; ++i)
        if (ls::GameObject* tyre = tyres[i].Get()) tyre->transform().Rotate(rotationVector * speed);
}

}  // namespace game

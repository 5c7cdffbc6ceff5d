/*
 * Waits for the key press, then gives each ball its own random throw.
 */
#include "game/effects/ball_control.h"

#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace game {

void BallControl::Describe(ls::Schema& s) { s.Required("balls", balls); }

void BallControl::OnUpdate() {
    if (!ls::Input().GetKeyDown(ls::KeyCode::Space)) return;
    ls::Random& rng = ls::Rng();
    for (const auto& ball : balls) {
        if (!ball) continue;
        const ls::Vec3 direction = rng.OnUnitSphere();
        const float speed = static_cast<float>(rng.Range(10, 30));
        // Dropping y without rescaling makes the drawn speed an upper limit: direction (0.6, 0.8,
        // 0) at speed 20 moves the ball sideways at 12.
        ball->SetVelocity(ls::Vec3(direction.x * speed, 0, direction.z * speed));
        ball->AddForce(transform().up() * static_cast<float>(rng.Range(100, 1000)));
    }
}

}  // namespace game

#include "game/combat/barrel.h"

#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/combat/damage_manager.h"

namespace game {

void Barrel::Describe(ls::Schema& s) {
    s.Required("barrel", barrel).Required("explosion", explosion).Field("range", range);
    s.Operation("Explode", &Barrel::Explode);
}

void Barrel::OnCreate() {
    if (barrel) barrel->SetActive(true);
    if (explosion) explosion->SetActive(false);
}

void Barrel::Explode() {
    if (barrel) barrel->SetActive(false);
    if (explosion) explosion->SetActive(true);

    // Its own list: a barrel in range explodes inside this loop and makes its own query.
    std::vector<ls::Collider*> inRange;
    ls::Physics::OverlapSphere(transform().position(), range, inRange, ls::LayerMask::Everything());
    for (ls::Collider* collider : inRange)
        if (auto* victim = collider->gameObject().GetComponent<DamageManager>()) victim->Dead(1);
}

}  // namespace game

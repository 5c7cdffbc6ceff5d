#include "game/missions/watched.h"

namespace game {

void Watched::Refresh() const {
    if (const DamageManager* character = target.Get()) {
        // Only an enemy's death sets isDead; every kind's death is handled once, through deadAnimation.
        dead_ = character->isDead || character->deadAnimation;
        headShot_ = character->isHeadShot;
    }
}

bool Watched::isDead() const {
    Refresh();
    return dead_;
}

bool Watched::isHeadShot() const {
    Refresh();
    return headShot_;
}

ls::GameObject* Watched::object() const {
    const DamageManager* character = target.Get();
    return character ? &character->gameObject() : nullptr;
}

}  // namespace game

#pragma once
// A place no prisoner may reach: a prisoner's collider entering this trigger volume loses the
// mission at once. Every entering collider's tag is written to the log.

#include "engine/core/component.h"
#include "engine/physics/colliders.h"

namespace game {

class LevelFail : public ls::Component {
  public:
    void OnTriggerEnter(ls::Collider& other);
};

}  // namespace game

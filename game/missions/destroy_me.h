#pragma once
// A place where prisoners leave the field: a prisoner entering this trigger volume counts as killed
// for the target registry and is switched off.

#include "engine/core/component.h"
#include "engine/physics/colliders.h"

namespace game {

class DestroyMe : public ls::Component {
  public:
    void OnTriggerEnter(ls::Collider& other);
};

}  // namespace game

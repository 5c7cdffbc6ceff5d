#pragma once
// Marks the billboards of explosion effects in the scenes; it has no behaviour.

#include "engine/core/component.h"

namespace game {

class ExplosionsBillboard : public ls::Component {
  public:
    void Describe(ls::Schema&) {}
};

}  // namespace game

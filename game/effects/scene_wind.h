#pragma once
// The scene's wind. Bullets copy it when they are created; it does not change their flight.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class SceneWind : public ls::Component {
  public:
    ls::Vec3 WindSpeed = ls::kVec3Zero;

    void Describe(ls::Schema& s);
};

}  // namespace game

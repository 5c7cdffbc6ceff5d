#pragma once
// A texture that drifts across its surface with game time (the waves of a harbour or a river): each
// frame the renderer's texture offset is `speed` times the game's time, wrapped into one tile, so a slow
// motion shot slows the water with everything else.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class TextureDrift : public ls::Component {
  public:
    /// Tiles a second the texture moves by, along its u and v.
    ls::Vec2 speed = ls::Vec2(0.0f, 0.0f);

    /// Field "speed".
    void Describe(ls::Schema& s);
    void OnUpdate();
};

}  // namespace game

#pragma once
// Spins a vehicle's four wheels by a fixed angle every frame while the vehicle moves.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class TyreRotation : public ls::Component {
  public:
    ls::Vec3 rotationVector{1, 0, 0};
    /// The four wheels.
    std::vector<ls::Handle<ls::GameObject>> tyres;
    /// Degrees per frame along rotationVector (not scaled by the frame time).
    float speed = 0;
    bool move = false;

    void Describe(ls::Schema& s);
    void OnUpdate();
    void Move(bool m) { move = m; }

  private:
    bool warned_ = false;
};

}  // namespace game

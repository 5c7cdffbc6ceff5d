#pragma once
// A developer shortcut for testing props: the Space key of a hardware keyboard throws every listed ball
// sideways at random and pushes it along this object's up direction.

#include <vector>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

class BallControl : public ls::Component {
  public:
    std::vector<ls::Handle<ls::Rigidbody>> balls;

    void Describe(ls::Schema& s);
    void OnUpdate();
};

}  // namespace game

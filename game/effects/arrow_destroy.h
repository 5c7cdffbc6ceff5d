#pragma once
// A short-lived object (a stuck arrow, a spent effect): destroys itself `time` seconds of game time
// after its first frame.

#include "engine/core/component.h"

namespace game {

class ArrowDestroy : public ls::Component {
  public:
    /// Lifetime in seconds of game time.
    float time = 0.0f;

    void Describe(ls::Schema& s);
    void OnStart();
};

}  // namespace game

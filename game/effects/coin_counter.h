#pragma once
// The result screen's cash label: counts up from 0 to the mission's reward in steps of 10, one step a
// frame, and then keeps the last value shown.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class CoinCounter : public ls::Component {
  public:
    /// Amount added on each frame.
    static constexpr int32_t kStep = 10;

    /// The value counted to; replaced on the first frame by the attempt's reward in a gameplay scene.
    int32_t coinCount = 10;
    ls::Handle<ls::Text> iterationText;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The next value to show.
    int32_t currentCount = 0;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
};

}  // namespace game

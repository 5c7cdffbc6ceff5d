#pragma once
// The failure screen's radial countdown: empties in 5 seconds of scaled time and then tells whoever
// listens, once per activation.

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphics.h"

namespace game {

class LevelFailWaitRadial : public ls::Component {
  public:
    using WaitRadial = ls::Event<>;
    /// Raised when the radial has run empty.
    static inline ls::AppStatic<WaitRadial> Radial;

    ls::Handle<ls::UiImage> radial;

    // Run-time state: set while playing, never authored, so not in the schema.
    bool stop = false;

    void Describe(ls::Schema& s);
    void OnEnable();
    void OnUpdate();
    /// Halts the countdown and hides the radial, full.
    void Stop();
};

}  // namespace game

#pragma once
// The view behind a level's briefing: a camera at the sniper's eye that shows the frozen level while
// the rig is still away, and is gone once the rig comes in to play. A cut-scene camera
// draws over it, being deeper.

#include "engine/core/component.h"

namespace game {

class BriefingView : public ls::Component {
  public:
    /// The player's rig; the view stays on until it is active.
    ls::Handle<ls::GameObject> player;

    void Describe(ls::Schema& s);
    void OnUpdate();
};

}  // namespace game

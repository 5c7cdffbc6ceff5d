#pragma once
// The full-screen advert of the local ad network: while a video plays, a panel over everything counts
// down to the reward, and its close button lets the player leave early (without the reward).

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class AdVideoScreen : public ls::Component {
  public:
    /// The panel that covers the screen while a video plays.
    ls::Handle<ls::GameObject> videoPanel;
    /// "Reward in N s".
    ls::Handle<ls::Text> countdownText;

    void Describe(ls::Schema& s);
    void OnUpdate();
    /// The player closes the video before its end.
    void CloseVideo();
};

}  // namespace game

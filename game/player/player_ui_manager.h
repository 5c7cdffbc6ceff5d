#pragma once
// The gameplay screen's registry of the zoom slider, the scope overlay and the sway overlay, found by
// the rifle, the input reader and the tutorial.

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class PlayerUIManager : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<PlayerUIManager>> instance;

    ls::Handle<ls::Slider> slider;
    ls::Handle<ls::GameObject> scope;
    ls::Handle<ls::GameObject> noise;

    void Describe(ls::Schema& s);
    /// Registers itself and shows the zoom slider.
    void OnCreate();
};

}  // namespace game

#pragma once
// The top bar of the menu screens: the player's name and cash. Energy never limits play, so the bar
// keeps the stored energy full and its indicator hidden.

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class TopBarScript : public ls::Component {
  public:
    ls::Handle<ls::Text> nameText;
    ls::Handle<ls::Text> cashText;
    /// The hidden energy indicator; its parent carries a button.
    ls::Handle<ls::UiImage> energyBar;

    void Describe(ls::Schema& s);
    void OnEnable();
    /// Shows the stored name and cash, then applies the energy rule.
    void Initialization();
    void InitEnergyBar();

    /// Refreshes every top bar of the scene.
    static void RefreshAll();
};

}  // namespace game

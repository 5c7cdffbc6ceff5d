#pragma once
// The player's health bar. Enemy gunmen take from it; when it runs out the player dies: "You Died!"
// and the failure screen 2 s later.

#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class PlayerHealth : public ls::Component {
  public:
    float health = 0;
    ls::Handle<ls::Slider> healthBar;
    ls::Handle<ls::GameObject> healthParrent;
    ls::Handle<ls::GameObject> blood;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    /// Takes `damage` from the health and from the bar, and shows the blood overlay.
    void TakeDamage(float damage);
};

}  // namespace game

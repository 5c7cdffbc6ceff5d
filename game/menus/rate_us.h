#pragma once
// The two-step rating prompt: first whether the player likes the game, then an invitation to rate it.
// Either answer stores that the player has dealt with it; only rating opens the store page.

#include "engine/core/component.h"

namespace game {

class RateUs : public ls::Component {
  public:
    ls::Handle<ls::GameObject> likeScreen;
    ls::Handle<ls::GameObject> rateScreen;

    void Describe(ls::Schema& s);
    void OnEnable();
    void RateUsButton();
    void SetRatePref();
};

}  // namespace game

#pragma once
// The skin models of one rifle on the gun selection screen: showing a skin hides the others and stores
// its index as the chosen skin. Activating the rifle shows and stores skin 0.

#include <vector>

#include "engine/core/component.h"

namespace game {

class GunSkins : public ls::Component {
  public:
    /// The skin variants, by skin index.
    std::vector<ls::Handle<ls::GameObject>> guns;

    // Run-time state: set while playing, never authored, so not in the schema.
    int32_t counter = 0;

    void Describe(ls::Schema& s);
    void OnEnable();
    void ActiveGun(int32_t index);
};

}  // namespace game

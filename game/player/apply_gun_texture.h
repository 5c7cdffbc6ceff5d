#pragma once
// On a rifle model used in a mission: dresses the model with the material of the skin chosen in the
// menu every time the model becomes active.

#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class ApplyGunTexture : public ls::Component {
  public:
    /// One material per skin index.
    std::vector<ls::AssetRef<ls::Material>> mats;

    void Describe(ls::Schema& s);
    /// Puts the stored skin's material on the model's mesh renderer, or on its skinned one when it has
    /// no mesh renderer.
    void OnEnable();
};

}  // namespace game

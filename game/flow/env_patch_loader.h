#pragma once
// The per-level variants of a gameplay scene's shared environment; one is shown for the level played.

#include <vector>

#include "engine/core/component.h"

namespace game {

class EnvPatchLoader : public ls::Component {
  public:
    std::vector<ls::Handle<ls::GameObject>> patches;

    void Describe(ls::Schema& s);
    void HideAllPatches();
    /// Shows the patch at `index` and hides every other one.
    void LoadPatch(int32_t index);
};

}  // namespace game

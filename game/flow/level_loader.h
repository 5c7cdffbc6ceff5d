#pragma once
// Brings one level of a gameplay scene to life: the one the stored mode and level name (or, while
// testing, the authored level number), and reports the start of the attempt. The scene's levels are
// made from its story's list when the scene wakes, every one dormant, in the order of the list.

#include <string_view>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "game/flow/env_patch_loader.h"
#include "game/stories/stories.h"

namespace game {

class LevelLoader : public ls::Component {
  public:
    /// The scene's shared setting. Each of its children stands down for a level that holds an object of the
    /// same name: the level's own Sun, Sky or Ground.
    ls::Handle<ls::GameObject> environment;
    /// Optional: when set, shows the environment patch of the level played.
    ls::Handle<EnvPatchLoader> envPatch;
    /// The stories' lists, and which story (1 or 2) this scene plays: its levels are made from that list.
    ls::AssetRef<Stories> stories;
    int32_t story = 0;
    bool testingGame = false;
    int32_t levelNumber = 1;

    // Run-time state: set while playing, never authored, so not in the schema.
    int32_t levelToLoad = 0;
    /// The level objects of the scene by index, made from the story's list when the loader wakes.
    std::vector<ls::Handle<ls::GameObject>> levels;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();

  private:
    void MakeLevels();
    bool ActivateLevel(int32_t index);
    void StandDownSharedSetting(const ls::GameObject& level);
    static bool HoldsObjectNamed(const ls::GameObject& object, std::string_view name);
};

}  // namespace game

#pragma once
// Brings one level of a gameplay scene to life: the one the stored mode and level name (or, while
// testing, the authored level number), and reports the start of the attempt.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/flow/env_patch_loader.h"

namespace game {

class LevelLoader : public ls::Component {
public:
    int32_t levelToLoad = 0;
    /// The scene's shared setting. Each of its children stands down for a level that holds an object of the
    /// same name: the level's own Sun, Sky or Ground.
    ls::Handle<ls::GameObject> environment;
    /// Optional: when set, shows the environment patch of the level played.
    ls::Handle<EnvPatchLoader> envPatch;
    std::vector<ls::Handle<ls::GameObject>> levels;
    bool testingGame = false;
    int32_t levelNumber = 1;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();

private:
    bool ActivateLevel(int32_t index);
    void StandDownSharedSetting(const ls::GameObject& level);
    static bool HoldsObjectNamed(const ls::GameObject& object, std::string_view name);
};

}  // namespace game

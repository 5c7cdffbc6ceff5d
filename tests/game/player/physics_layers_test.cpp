// The layers code names by constant are the layers content names in physics/layers.json.
#include "game/player/physics_layers.h"

#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "engine/scene/assets.h"

namespace game {
namespace {

// Loads the layer table from the default content directory and looks up each name, so that
// renumbering a layer in just the file or just the code fails here.
TEST(PhysicsLayers, ConstantsAreTheLayerFilesNumbers) {
    const ls::LayerTable table = ls::LayerTable::Load(ls::DefaultContentDir() / ls::kLayersFile);
    const std::pair<const char*, int> layers[] = {
        {"Default", ls::kDefaultLayer},
        {"TransparentFX", ls::kTransparentFxLayer},
        {"Ignore Raycast", ls::kIgnoreRaycastLayer},
        {"Water", ls::kWaterLayer},
        {"UI", ls::kUiLayer},
        {"CameraIgnore", kCameraIgnoreLayer},
        {"Bullet", kBulletLayer},
        {"Effects", kEffectsLayer},
        {"Player", kPlayerLayer},
    };
    // A mismatch doesn't stop the loop, so one run reports every wrong layer by name.
    for (const auto& [name, layer] : layers) EXPECT_EQ(table.NameToLayer(name), layer) << name;
}

}  // namespace
}  // namespace game

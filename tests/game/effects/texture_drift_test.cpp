// Water's texture drifts with game time: its offset follows the game's clock, stays within one tile
// however long the level runs, and stands still while the game is paused.

#include "game/effects/texture_drift.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace game {
namespace {

TEST(TextureDrift, TheOffsetFollowsGameTimeWithinOneTileAndHoldsWhilePaused) {
    ls::Application app;
    ls::Time::SetTargetFrameRate(50);
    ls::GameObject* sea = ls::GameObject::Create("Sea");
    auto* renderer = sea->AddComponent<ls::MeshRenderer>();
    sea->AddComponent<TextureDrift>()->speed = ls::Vec2(0.5f, -0.25f);

    app.RunFrames(50);
    const ls::Vec2 afterOneSecond = renderer->material.textureOffset;
    EXPECT_NEAR(afterOneSecond.x, std::fmod(0.5f * ls::Time::GameTime(), 1.0f), 1e-4f);
    EXPECT_NEAR(afterOneSecond.y, std::fmod(-0.25f * ls::Time::GameTime(), 1.0f), 1e-4f);
    EXPECT_GT(afterOneSecond.x, 0.3f) << "about half a tile in a second";

    app.RunFrames(200);  // past several tiles
    EXPECT_LT(std::abs(renderer->material.textureOffset.x), 1.0f);
    EXPECT_LT(std::abs(renderer->material.textureOffset.y), 1.0f);

    ls::Time::SetTimeScale(0.0f);
    const ls::Vec2 paused = renderer->material.textureOffset;
    app.RunFrames(20);
    EXPECT_EQ(renderer->material.textureOffset, paused);
}

}  // namespace
}  // namespace game

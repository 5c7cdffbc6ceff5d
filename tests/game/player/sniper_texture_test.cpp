// Re-texturing on demand: texture j of a record on renderer j of that record, by ChangeTexture or by
// the Space key.

#include "game/player/sniper_texture.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "game/player/register_player.h"

namespace game {
namespace {

// Each test builds renderers and a SniperTexture whose records pair a list of meshes with a list
// of texture names by index, then reads the names back from the materials. The first test covers
// complete records and both ways to start the change, the second a record whose texture list is
// too short. Only texture names are compared, so nothing here looks at loaded images.
TEST(SniperTexture, EachRendererOfARecordGetsItsOwnTextureByCallOrBySpace) {
    ls::Application app;
    ls::RegisterRenderComponents();
    RegisterPlayerTypes();
    auto renderer = [](const char* name) {
        auto* r = ls::GameObject::Create(name)->AddComponent<ls::MeshRenderer>();
        // A color other than plain white lets the test show later that a change of texture leaves
        // the rest of the material alone.
        r->material.color = ls::Color{0.3f, 0.3f, 0.3f, 1.0f};
        return r;
    };
    ls::MeshRenderer* stock = renderer("Stock");
    ls::MeshRenderer* barrel = renderer("Barrel");
    ls::MeshRenderer* scope = renderer("Scope");
    auto* texture = ls::GameObject::Create("Skins")->AddComponent<SniperTexture>();
    // Two records of different length show that the index starts again at 0 in each: the scope
    // takes the first texture of its own record, not the third of a joint list.
    texture->attributes.resize(2);
    texture->attributes[0].mesh = {ls::Handle<ls::MeshRenderer>(stock), ls::Handle<ls::MeshRenderer>(barrel)};
    texture->attributes[0].mat = {"textures/camo_stock", "textures/camo_barrel"};
    texture->attributes[1].mesh = {ls::Handle<ls::MeshRenderer>(scope)};
    texture->attributes[1].mat = {"textures/camo_scope"};

    // A frame without the key must change nothing.
    app.RunFrame();
    EXPECT_EQ(stock->material.mainTexture, "");
    texture->ChangeTexture();
    EXPECT_EQ(stock->material.mainTexture, "textures/camo_stock");
    EXPECT_EQ(barrel->material.mainTexture, "textures/camo_barrel");
    EXPECT_EQ(scope->material.mainTexture, "textures/camo_scope");
    EXPECT_EQ(stock->material.color, (ls::Color{0.3f, 0.3f, 0.3f, 1.0f}));

    // The names are cleared so that the next checks can only pass if the key press sets them
    // again.
    for (ls::MeshRenderer* r : {stock, barrel, scope}) r->material.mainTexture.clear();
    ls::Input().TapKey(ls::KeyCode::Space);
    app.RunFrame();
    EXPECT_EQ(stock->material.mainTexture, "textures/camo_stock");
    EXPECT_EQ(scope->material.mainTexture, "textures/camo_scope");
}

// The record has two meshes but one texture. Index 0 is applied as usual, while index 1 leaves the
// barrel untouched and writes a single log line naming the object, the list, the index and the
// list's size.
TEST(SniperTexture, ARendererWithoutATextureIsLoggedAndEndsTheChange) {
    ls::Application app;
    ls::RegisterRenderComponents();
    RegisterPlayerTypes();
    auto* stock = ls::GameObject::Create("Stock")->AddComponent<ls::MeshRenderer>();
    auto* barrel = ls::GameObject::Create("Barrel")->AddComponent<ls::MeshRenderer>();
    auto* texture = ls::GameObject::Create("Skins")->AddComponent<SniperTexture>();
    texture->attributes.resize(1);
    texture->attributes[0].mesh = {ls::Handle<ls::MeshRenderer>(stock), ls::Handle<ls::MeshRenderer>(barrel)};
    texture->attributes[0].mat = {"textures/camo_stock"};

    // The capture has to exist before the call, or the line would be missed.
    ls::LogCapture log;
    texture->ChangeTexture();
    EXPECT_EQ(stock->material.mainTexture, "textures/camo_stock");
    EXPECT_EQ(barrel->material.mainTexture, "");
    // ASSERT stops the test here on a wrong count, because reading lines[0] of an empty list would
    // be undefined.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Skins: attributes.mat has no entry at index 1 (it has 1)");
}

}  // namespace
}  // namespace game

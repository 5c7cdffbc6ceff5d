// Mission rifle skins: the stored skin's material on the model's mesh renderer (preferred over a
// skinned one), read again at every activation, and a skin index with no material.

#include "game/player/apply_gun_texture.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/assets.h"
#include "game/player/register_player.h"
#include "game/profile/player_prefs_manager.h"

namespace game {
namespace {

// Checks which renderer ApplyGunTexture dresses and when it reads the stored skin. Each test
// stores a skin index, builds a rifle part with Rifle while it is inactive, and then activates it,
// which is the moment the material is set. The stored index selects from skins, which the fixture
// loads and Rifle hands to the component.
class ApplyGunTextureTest : public ::testing::Test {
  protected:
    ApplyGunTextureTest() {
        ls::RegisterRenderComponents();
        RegisterPlayerTypes();
        // The order is the skin index the tests store: 0 black, 1 desert, 2 woodland, 3 arctic.
        for (const char* skin : {"rifle_black", "rifle_desert", "rifle_woodland", "rifle_arctic"})
            skins.push_back(
                app.GetSubsystem<ls::Assets>().Load<ls::Material>(std::string("materials/") + skin));
    }

    /// An inactive rifle part dressed by ApplyGunTexture with every skin.
    ls::GameObject* Rifle(bool mesh, bool skinned) {
        auto* part = ls::GameObject::Create("Receiver");
        // Inactive until the test activates it, so that mats is filled before the component first
        // reads the skin.
        part->SetActive(false);
        if (mesh) part->AddComponent<ls::MeshRenderer>();
        if (skinned) part->AddComponent<ls::SkinnedMeshRenderer>();
        part->AddComponent<ApplyGunTexture>()->mats = skins;
        return part;
    }

    ls::Application app;
    std::vector<ls::AssetRef<ls::Material>> skins;
};

TEST_F(ApplyGunTextureTest, TheStoredSkinDressesTheMeshRendererAtEveryActivation) {
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(2);
    ls::GameObject* rifle = Rifle(true, true);
    rifle->SetActive(true);
    EXPECT_EQ(rifle->GetComponent<ls::MeshRenderer>()->material, *skins[2]);
    EXPECT_EQ(rifle->GetComponent<ls::SkinnedMeshRenderer>()->material, ls::Material{});

    // The part has to go through another activation for the new index to be read.
    rifle->SetActive(false);
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(3);
    rifle->SetActive(true);
    EXPECT_EQ(rifle->GetComponent<ls::MeshRenderer>()->material, *skins[3]);
}

TEST_F(ApplyGunTextureTest, AModelWithOnlyASkinnedRendererIsDressedThere) {
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(1);
    ls::GameObject* rifle = Rifle(false, true);
    rifle->SetActive(true);
    EXPECT_EQ(rifle->GetComponent<ls::SkinnedMeshRenderer>()->material, *skins[1]);
}

TEST_F(ApplyGunTextureTest, ASkinWithoutAMaterialIsLoggedAndLeavesTheModelAsItWas) {
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(4);
    ls::GameObject* rifle = Rifle(true, false);
    // Starts after the part is built and before it is activated, so the one expected line comes
    // from the activation. Index 4 is one past the last of the four skins.
    ls::LogCapture log;
    rifle->SetActive(true);
    EXPECT_EQ(rifle->GetComponent<ls::MeshRenderer>()->material, ls::Material{});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Receiver: mats has no entry at index 4 (it has 4)");
}

}  // namespace
}  // namespace game

/*
 * Switches a TargetOutline on and off by hand over one enemy and one civilian and reads the
 * resulting rim back from their skinned renderers. The fixture makes the characters, each is
 * dressed in a model, and Play() comes before the first Show(), so that the registry already holds
 * the enemy. The renderers' outline width is the shared state: above 0 it means a rim, and 0 means
 * none.
 */
#include "game/combat/target_outline.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_model.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::test {
namespace {

class TargetOutlineTest : public CombatFixture {
  protected:
    /// A character wearing the person model, so that it can be outlined.
    ls::SkinnedMeshRenderer* Dressed(const Character& who) {
        auto* body =
            ls::GameObject::Create("Body", &who.root->transform())->AddComponent<ls::SkinnedMeshRenderer>();
        body->model = ls::AssetRef<ls::SkinnedModel>(model, "models/person");
        return body;
    }
    std::shared_ptr<const ls::SkinnedModel> model =
        ls::LoadSkinnedModel(std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content/models/person.glb");
};

TEST_F(TargetOutlineTest, RimsTheLiveEnemiesOnlyAndTakesItOffTheDeadAndWhenItEnds) {
    // The rim is a few pixels wide on the screen and is stored as a width in the world, so it
    // needs a main camera, here 20 m from the gunman.
    ls::GameObject* eye = ls::GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<ls::Camera>();
    Character gunman = MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(0, 0, 20));
    Character shopper = MakeCharacter("Shopper", NPCType::Civilian, ls::Vec3(3, 0, 20));
    ls::SkinnedMeshRenderer* enemyBody = Dressed(gunman);
    ls::SkinnedMeshRenderer* civilianBody = Dressed(shopper);
    Play();
    ASSERT_EQ(registry->currentEnemies.size(), 1u);

    TargetOutline outline;
    outline.Show(true);
    EXPECT_GT(enemyBody->outline.width, 0.02f) << "a few pixels at 20 m are some centimetres";
    EXPECT_LT(enemyBody->outline.width, 0.3f);
    EXPECT_EQ(enemyBody->outline.color, TargetOutline::kColor);
    EXPECT_EQ(civilianBody->outline.width, 0.0f) << "only the targets";

    outline.Show(false);
    EXPECT_EQ(enemyBody->outline.width, 0.0f);

    // The rim is put on again before he dies, so the last check proves that it was taken off a
    // dead man and not merely left off.
    outline.Show(true);
    gunman.damage->ApplyDamage(100, ls::kVec3Zero, &gunman.head->gameObject(), 20.0f, 0);
    app.RunFrame();
    outline.Show(true);
    EXPECT_EQ(enemyBody->outline.width, 0.0f) << "a dead man is no longer outlined";
}

}  // namespace
}  // namespace game::test

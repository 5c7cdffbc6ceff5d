// The debug dump reads like a content file: objects, components and fields, references as paths.

#include "engine/scene/scene_dump.h"

#include <gmock/gmock.h>

#include "tests/engine/scene/scene_fixture.h"

namespace ls::test {
namespace {

// LoadScene only accepts the request here, so a frame must run before the dump can contain the new
// scene's objects.
TEST_F(SceneTest, DumpShowsObjectsComponentsAndFields) {
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrame();
    const nlohmann::json dump = DumpScene();

    EXPECT_EQ(dump["scene"], "Menus");
    ASSERT_EQ(dump["objects"].size(), 2u);
    const nlohmann::json& player = dump["objects"][0];
    EXPECT_EQ(player["name"], "Player");
    EXPECT_EQ(player["tag"], "Player");
    EXPECT_EQ(player["layer"], 29);
    EXPECT_EQ(player["position"], nlohmann::json({1, 2, 3}));
    // The angle is compared with a tolerance, while the position above must match exactly.
    EXPECT_NEAR(player["rotation"][1].get<float>(), 90, 1e-3);

    const nlohmann::json& health = player["components"][0];
    EXPECT_EQ(health["type"], "Health");
    EXPECT_EQ(health["enabled"], true);
    EXPECT_EQ(health["hp"], 80);
    // An object reference is written as "#" and its path, a component reference adds ":" and the
    // type, and a data asset is "@" and its content path without the extension.
    EXPECT_EQ(health["target"], "#Enemy");
    EXPECT_EQ(health["partner"], "#Enemy:Health");
    EXPECT_EQ(health["stats"], "@data/stats");
    EXPECT_EQ(player["components"][1]["type"], "Body");
    EXPECT_EQ(player["components"][1]["mass"], 70);

    const nlohmann::json& gun = player["children"][0];
    EXPECT_EQ(gun["name"], "Gun");
    EXPECT_EQ(gun["components"][0]["enabled"], false);
    // A child is named by its path from the root, hence Player/Gun and not just Gun.
    EXPECT_EQ(dump["objects"][1]["components"][0]["target"], "#Player/Gun");
}

}  // namespace
}  // namespace ls::test

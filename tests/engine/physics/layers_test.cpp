/*
 * Checks the layer table read from JSON, the collision matrix it carries and the bit masks built
 * from its layers. A table comes from the shipped file, from JSON text held in the test, or from
 * the default constructor when there is no file. Names are then turned into layer numbers, and
 * those numbers go into masks or into questions to the matrix. Bad files must throw ContentError,
 * while unknown names and numbers out of range get quiet answers such as -1, an empty mask or
 * false.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/log.h"

namespace ls {
namespace {

TEST(PhysicsLayerFile, ShippedFileNamesTheLayersTheBulletLeavesOut) {
    const LayerTable table =
        LayerTable::Load(std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content/physics/layers.json");
    EXPECT_EQ(table.NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
    EXPECT_EQ(table.NameToLayer("UI"), 5);
    EXPECT_EQ(table.NameToLayer("CameraIgnore"), 11);

    // The bullet's hit cast looks at every layer but 2, 4, 26, 27 and 29.
    const LayerMask left = table.GetMask({"Ignore Raycast", "Water", "Bullet", "Effects", "Player"});
    EXPECT_EQ(left.bits, (1u << 2) | (1u << 4) | (1u << 26) | (1u << 27) | (1u << 29));
    // Bits 2 and 4 make 0x14 and bits 26, 27 and 29 make 0x2C000000, so the complement of
    // 0x2C000014 is 0xD3FFFFEB.
    EXPECT_EQ((~left).bits, 0xD3FFFFEBu);

    const CollisionMatrix& matrix = table.collisionMatrix();
    // An empty mask means Bullet pairs with no layer at all, its own included.
    EXPECT_EQ(matrix.CollidesWith(table.NameToLayer("Bullet")), LayerMask{});
    EXPECT_FALSE(matrix.Collides(table.NameToLayer("Character"), table.NameToLayer("Effects")));
    EXPECT_TRUE(matrix.Collides(table.NameToLayer("Effects"), table.NameToLayer("Ground")));
    EXPECT_TRUE(matrix.Collides(kDefaultLayer, kDefaultLayer));
    // A character's trigger capsule (Ignore Raycast) runs over the level's ground without a pair to look at.
    EXPECT_FALSE(matrix.Collides(kIgnoreRaycastLayer, table.NameToLayer("Ground")));
    EXPECT_TRUE(matrix.Collides(kIgnoreRaycastLayer, table.NameToLayer("Character")));
}

TEST(PhysicsLayerFile, BuiltInTableWithoutAFile) {
    const LayerTable table;
    EXPECT_EQ(table.LayerToName(0), "Default");
    EXPECT_EQ(table.LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(table.LayerToName(3), "");
    EXPECT_EQ(table.LayerToName(32), "");
    EXPECT_EQ(table.NameToLayer("Bullet"), -1);
    // Layer 3 has the empty string as its name, yet looking up the empty string finds nothing, so
    // an unnamed layer can't be reached by name.
    EXPECT_EQ(table.NameToLayer(""), -1);
}

TEST(PhysicsLayerFile, MalformedFilesAreRefusedWithFileAndField) {
    struct Case {
        const char* text;
        // The path the error must blame, or "(file)" when the text as a whole can't be used.
        const char* field;
    };
    // Where one entry spoils another, the later one is blamed: the second "Same" is reported at
    // layer 4, and the bad pair after a good one at index 1.
    const std::vector<Case> cases = {
        {R"({"layers": {"0": "Default"})", "(file)"},
        {R"([1, 2])", "(file)"},
        {R"({"layers": {"0": 1e400}})", "(file)"},
        {R"({"layers": {"0": "Default"}, "colours": []})", "colours"},
        {R"({"ignoreCollisions": []})", "layers"},
        {R"({"layers": {"32": "Far"}})", "layers.\"32\""},
        {R"({"layers": {"-1": "Below"}})", "layers.\"-1\""},
        {R"({"layers": {"3x": "Typo"}})", "layers.\"3x\""},
        {R"({"layers": {"3": ""}})", "layers.\"3\""},
        {R"({"layers": {"3": 7}})", "layers.\"3\""},
        {R"({"layers": {"3": "Same", "4": "Same"}})", "layers.\"4\""},
        {R"({"layers": {"0": "Default"}, "ignoreCollisions": {}})", "ignoreCollisions"},
        {R"({"layers": {"0": "Default"}, "ignoreCollisions": [["Default"]]})", "ignoreCollisions[0]"},
        {R"({"layers": {"0": "Default"}, "ignoreCollisions": [["Default", "Ghost"]]})",
         "ignoreCollisions[0]"},
        {R"({"layers": {"0": "Default"}, "ignoreCollisions": [["Default", "*"], [1, "*"]]})",
         "ignoreCollisions[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LayerTable::Parse(c.text, "content/physics/layers.json");
            // Reached only when Parse returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("content/physics/layers.json: "), std::string::npos) << message;
            // The colon after the field makes the match exact at its end, so an error at
            // ignoreCollisions[0] can't pass for one at ignoreCollisions.
            EXPECT_NE(message.find(std::string(c.field) + ": "), std::string::npos) << message;
        }
    }
}

TEST(PhysicsLayerFile, MissingFileIsRefused) {
    EXPECT_THROW(LayerTable::Load("/nonexistent/layers.json"), ContentError);
}

TEST(PhysicsLayerFile, IgnoredPairsAreSymmetricAndStarMeansEveryLayer) {
    const LayerTable table = LayerTable::Parse(
        R"({"layers": {"0": "Default", "3": "Ghost", "7": "Glass", "31": "Last"},
            "ignoreCollisions": [["Glass", "Default"], ["Ghost", "*"]]})",
        "test");
    const CollisionMatrix& matrix = table.collisionMatrix();
    EXPECT_FALSE(matrix.Collides(7, 0));
    EXPECT_FALSE(matrix.Collides(0, 7));
    EXPECT_TRUE(matrix.Collides(7, 31));
    // The star covers Ghost against itself and against layers the file gives no name.
    for (int layer = 0; layer < kLayerCount; ++layer) EXPECT_FALSE(matrix.Collides(3, layer)) << layer;
    EXPECT_EQ(table.NameToLayer("Last"), 31);
    EXPECT_EQ(table.LayerToName(4), "");  // a file names only the layers it lists
}

TEST(PhysicsLayerMask, UnknownNamesAreLeftOutWithALogLine) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const LayerMask mask = LayerTable().GetMask({"Water", "Bullets", "UI"});
    // The sink writes into a local vector, so the old one goes back before the ASSERT below can
    // leave the test early.
    SetLogSink(std::move(previous));
    EXPECT_EQ(mask, LayerMask::Of(4).With(5));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Bullets\""), std::string::npos);
}

TEST(PhysicsLayerMask, LayersOutsideTheRangeAreNeverInAMask) {
    EXPECT_EQ(LayerMask::Of(32), LayerMask{});
    EXPECT_EQ(LayerMask::Of(-1), LayerMask{});
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_TRUE(LayerMask::Of(31).Contains(31));
    EXPECT_EQ(kDefaultRaycastLayers.bits, 0xFFFFFFFBu);
    CollisionMatrix matrix;
    // A pair with a layer out of range changes nothing for the default layer, and asking about
    // such a layer answers false.
    matrix.SetCollides(40, 0, false);
    EXPECT_TRUE(matrix.Collides(0, 0));
    EXPECT_FALSE(matrix.Collides(40, 0));
}

}  // namespace
}  // namespace ls

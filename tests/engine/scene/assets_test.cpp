// Assets: data assets and their errors, the cache, templates as assets, and paths that stay inside.

#include "engine/scene/assets.h"

#include <gmock/gmock.h>

#include "tests/engine/scene/scene_fixture.h"

namespace ls::test {
namespace {

// Compares loaded assets by pointer to show that one path gives one object, then changes the
// content folder to show what a change drops and what it leaves alone.
TEST_F(SceneTest, DataAssetLoadsOnceAndFollowsItsOwnAssetReferences) {
    ScratchContent content("data_chain");
    content.Write("data/stats.json",
                  R"({ "type": "Stats", "fields": { "title": "Rookie", "next": "@data/pro" } })");
    content.Write("data/pro.json", R"({ "type": "Stats", "fields": {} })");
    assets().SetContentDir(content.dir());

    AssetRef<Stats> stats = assets().Load<Stats>("data/stats");
    EXPECT_EQ(stats.path(), "data/stats");
    EXPECT_EQ(stats->title, "Rookie");
    // An ASSERT, because the next line reads through this reference.
    ASSERT_TRUE(stats->next);
    EXPECT_EQ(stats->next->title, "");  // fields left out keep their defaults
    // Comparing the pointers and not the titles shows that the direct load found the record
    // already pulled in by data/stats.
    EXPECT_EQ(assets().Load<Stats>("data/pro").Get(), stats->next.Get());
    EXPECT_EQ(assets().cachedCount(), 2u);

    // A change of folder empties the cache, so the same path is read again. The record now has
    // cash 100, 200, 300 from the fixture's file; the scratch one left cash out.
    assets().SetContentDir(FixtureContent());
    EXPECT_EQ(assets().cachedCount(), 0u);
    EXPECT_THAT(assets().Load<Stats>("data/stats")->cash, ::testing::ElementsAre(100, 200, 300));
    EXPECT_EQ(stats->title, "Rookie");  // what was handed out stays valid
}

struct BadAsset {
    const char* stats;  // text of data/stats.json
    const char* path;   // what is loaded
    std::string message;
};

// One folder serves each case and its data/stats.json is rewritten per turn, without setting the
// folder again. That works because a refused load leaves nothing cached. The last two cases write
// a plain "{}" since their paths are refused for leaving the folder.
TEST_F(SceneTest, BadDataAssetsAndPathsAreRefusedWithTheirFile) {
    const BadAsset cases[] = {
        {R"({ "type": "Other", "fields": {} })", "data/stats",
         "data/stats.json: type: this is a \"Other\" and a \"Stats\" is wanted here"},
        {R"({ "type": "Stats" })", "data/stats",
         "data/stats.json: fields: missing (write \"fields\": {} to keep every default)"},
        {R"({ "type": "Stats", "fields": {}, "notes": "" })", "data/stats",
         "data/stats.json: notes: unknown field (known: type, fields, description, objects)"},
        {R"({ "type": "Stats", "fields": { "next": "@data/stats" } })", "data/stats",
         "data/stats.json: Stats.next: data/stats: refers to itself (data/stats -> data/stats)"},
        {"{}", "../secrets",
         "@../secrets: an asset path is relative to the content folder and stays inside it"},
        {"{}", "/etc/passwd",
         "@/etc/passwd: an asset path is relative to the content folder and stays inside it"},
    };
    ScratchContent content("bad_assets");
    assets().SetContentDir(content.dir());
    for (const BadAsset& bad : cases) {
        content.Write("data/stats.json", bad.stats);
        try {
            assets().Load<Stats>(bad.path);
            ADD_FAILURE() << "loaded " << bad.stats;
        } catch (const ContentError& e) {
            // The message is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), bad.message);
        }
        // An entry left here would answer the next turn's load without reading the new file. It
        // also shows that the record that refers to itself is dropped after its load fails.
        EXPECT_EQ(assets().cachedCount(), 0u);
    }
}

// A record whose fields must all be written.
struct Badge {
    std::string title;
    int32_t rank = 0;
    void Describe(Schema& s) { s.Field("title", title).Field("rank", rank); }
};

TEST_F(SceneTest, ATemplateFileCarriesARecordWhoseRequiredFieldsMustBeWritten) {
    // The list names the fields that must be written, spelled as in Describe. Stats, by contrast,
    // loads from an empty "fields" and keeps its defaults.
    RegisterDataAsset<Badge>("Badge", {"title", "rank"});
    ScratchContent content("record_in_template");
    assets().SetContentDir(content.dir());
    content.Write("templates/hero.json",
                  R"({ "description": "a hero", "type": "Badge", "fields": { "title": "Hero", "rank": 3 },
                       "objects": [ { "name": "Hero" } ] })");
    EXPECT_EQ(assets().Load<Template>("templates/hero")->root()->name(), "Hero");
    // The same path now answers for a second type: the record beside the objects, not the tree
    // itself.
    EXPECT_EQ(assets().Load<Badge>("templates/hero")->rank, 3);

    content.Write("templates/hero.json",
                  R"({ "type": "Badge", "fields": { "title": "Hero" }, "objects": [ { "name": "Hero" } ] })");
    // Setting the same folder again empties the cache. Without this the badge of rank 3 loaded
    // above would be returned and nothing would throw.
    assets().SetContentDir(content.dir());
    try {
        assets().Load<Badge>("templates/hero");
        ADD_FAILURE() << "a record without its rank loaded";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "templates/hero.json: Badge.rank: missing; a \"Badge\" needs every one of title, rank");
    }
    EXPECT_NE(assets().Load<Template>("templates/hero")->root(), nullptr);  // the objects load without it
}

TEST_F(SceneTest, AssetWithoutALoaderNamesTheProblem) {
    struct Unloadable {};
    // The inner catch checks the text, then rethrows so that EXPECT_THROW sees the exception too.
    // If nothing is thrown, the outer check fails.
    EXPECT_THROW(
        {
            try {
                assets().Load<Unloadable>("data/stats");
            } catch (const ContentError& e) {
                EXPECT_THAT(e.what(), ::testing::StartsWith("@data/stats: no loader is registered"));
                throw;
            }
        },
        ContentError);
}

TEST_F(SceneTest, TemplateAssetIsADormantTreeOutsideTheScene) {
    AssetRef<Template> civilian = assets().Load<Template>("templates/civilian");
    ASSERT_TRUE(civilian && civilian->root());
    GameObject* root = civilian->root();
    EXPECT_TRUE(root->dormant());
    EXPECT_FALSE(root->activeInHierarchy());
    // The template's root exists, yet the scene lists no roots: loading a template puts nothing
    // into the scene.
    EXPECT_TRUE(app.SceneRoots().empty());
    // References inside the template point inside the template.
    EXPECT_EQ(root->transform().Find("Body/Head")->gameObject().GetComponent<HitZone>()->owner.Get(),
              root->GetComponent<Health>());
    EXPECT_EQ(assets().Load<Template>("templates/civilian").Get(), civilian.Get());
}

}  // namespace
}  // namespace ls::test

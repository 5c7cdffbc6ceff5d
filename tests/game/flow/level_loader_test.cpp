// Which level comes alive for the stored mode and level, the start event it sends, and the patches.

#include "game/flow/level_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/services/services.h"
#include "game/flow/analytics_script.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/game/story_records.h"

namespace game {
namespace {

using P = PlayerPrefsManager;

// A gameplay scene in miniature: an analytics forwarder and eleven dormant level objects.
struct LoaderWorld {
    LoaderWorld() {
        ls::GameObject::Create("Analytics")->AddComponent<AnalyticsScript>();
        // Create leaves an object active, so the empty list that the first test finds before its
        // first frame is the loader's doing: it puts the levels to sleep as it wakes.
        for (int i = 0; i < 11; ++i) levels.push_back(ls::GameObject::Create("Level" + std::to_string(i)));
    }

    // The loader is made inactive, given its fields, then woken, as a loaded scene would be.
    LevelLoader* MakeLoader(bool testing = false, int number = 1) {
        auto* holder = ls::GameObject::Create("Loader");
        holder->SetActive(false);
        auto* loader = holder->AddComponent<LevelLoader>();
        for (auto* level : levels) loader->levels.emplace_back(level);
        loader->testingGame = testing;
        loader->levelNumber = number;
        // Waking puts the levels to sleep; the chosen one comes alive in the next frame. A test
        // can therefore still set loader fields between this call and RunFrame, as the sun and sky
        // test does with the environment.
        holder->SetActive(true);
        return loader;
    }
    std::vector<int> ActiveLevels() const {
        // Collects zero-based indices in ascending order, so a test can compare the result
        // directly with a literal list, and an empty list means that nothing is playing.
        std::vector<int> active;
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->activeSelf()) active.push_back(static_cast<int>(i));
        return active;
    }
    ls::LocalAnalytics& analytics() { return *app.GetSubsystem<ls::Services>().localAnalytics(); }

    // Declared ahead of the levels and built before the constructor body runs, because creating
    // objects needs a running application.
    ls::Application app;
    std::vector<ls::GameObject*> levels;
};

// Taking LoaderWorld as a second base gives each TEST_F a fresh world. The table test below uses
// plain TEST instead and builds a world for each row.
class LevelLoaderTest : public ::testing::Test, public LoaderWorld {};

TEST(LevelLoader, StoredModeAndLevelChooseTheLevelAndTheStartEvent) {
    struct Case {
        int map, storyOne, storyTwo;
        std::vector<int> active;
        const char* event;
        const char* levelIndex;
    };
    // Map 1 and map 100 take the index from story one, map 2 from story two, and the event reports
    // that index plus one. So {2, 9, 0} ignores the 9, wakes level 0 and sends "1", while {100,
    // 10, 3} wakes level 10, the last of the eleven, and sends "11". Index 11 is the first one
    // past the end.
    const Case cases[] = {
        {1, 4, 0, {4}, "level_start", "5"},
        {2, 9, 0, {0}, "level_start_2", "1"},
        {100, 10, 3, {10}, "level_start_3", "11"},
        {0, 2, 2, {}, nullptr, nullptr},  // a profile that never ran the first start-up
        {7, 2, 2, {}, nullptr, nullptr},
        {1, 11, 0, {}, nullptr, nullptr},  // past the levels: nothing starts
        {1, -1, 0, {}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Map " << c.map << ", story one " << c.storyOne);
        // A new world for each row, so that neither events nor active levels carry over into the
        // next count.
        LoaderWorld world;
        P::SetSMap(c.map);
        P::SetCurrentLevelOfStoryOne(c.storyOne);
        P::SetCurrentLevelOfStoryTwo(c.storyTwo);
        world.MakeLoader();
        EXPECT_EQ(world.ActiveLevels(), std::vector<int>{}) << "every level sleeps until the first frame";
        world.app.RunFrame();
        EXPECT_EQ(world.ActiveLevels(), c.active);
        auto& events = world.analytics().events();
        if (c.event) {
            // An assertion and not an expectation: with no event, reading events[0] below would
            // run past the end.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].name, c.event);
            std::vector<ls::AnalyticsParameterMatch> index{{"level_index", c.levelIndex}};
            EXPECT_TRUE(world.analytics().WasSent(c.event, index));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(LevelLoaderTest, TestingModeUsesTheLevelNumberButReportsTheStoredLevel) {
    P::SetSMap(1);
    P::SetCurrentLevelOfStoryOne(7);
    // The test number counts from one, so 3 wakes index 2. The event still follows the stored
    // index: 7 is reported as "8".
    MakeLoader(true, 3);
    app.RunFrame();
    EXPECT_EQ(ActiveLevels(), std::vector<int>{2});
    std::vector<ls::AnalyticsParameterMatch> index{{"level_index", "8"}};
    EXPECT_TRUE(analytics().WasSent("level_start", index));
}

TEST_F(LevelLoaderTest, LoadPatchShowsOnlyThatPatch) {
    auto* holder = ls::GameObject::Create("Patches");
    auto* patches = holder->AddComponent<EnvPatchLoader>();
    for (int i = 0; i < 5; ++i) patches->patches.emplace_back(ls::GameObject::Create("Patch"));
    patches->LoadPatch(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(patches->patches[i]->activeSelf(), i == 2) << i;
    // Valid indices here are 0 to 4. The patch shown before the call has to stay shown, not be
    // hidden ahead of a failed look-up.
    patches->LoadPatch(9);  // outside: nothing changes
    EXPECT_TRUE(patches->patches[2]->activeSelf());
    patches->HideAllPatches();
    for (auto& p : patches->patches) EXPECT_FALSE(p->activeSelf());
}

TEST_F(LevelLoaderTest, TheLevelsOwnSunSkyAndGroundStandInForTheSharedOnes) {
    // The shared setting's Sun and Ground, and a level (the third) that brings its own Sun deep in its
    // setting and a ground of another name: only the shared Sun stands down, and only when that level
    // plays.
    auto* environment = ls::GameObject::Create("Environment");
    // The order of creation matters: shown() lists the children in this order, and the expected
    // lists are written to match it.
    for (const char* name : {"Sky", "Sun", "Ground"})
        ls::GameObject::Create(name)->transform().SetParent(&environment->transform());
    auto* setting = ls::GameObject::Create("Setting");
    // Index 2 is the level that plays when the stored index is 2, the second pass of the loop
    // below. The Sun sits two steps down, under Setting, so a search of the level's direct
    // children alone would miss it.
    setting->transform().SetParent(&levels[2]->transform());
    ls::GameObject::Create("Sun")->transform().SetParent(&setting->transform());
    ls::GameObject::Create("Yard")->transform().SetParent(&setting->transform());
    const auto shown = [&] {
        std::vector<std::string> names;
        for (ls::Transform* part : environment->transform().children())
            if (part->gameObject().activeSelf()) names.push_back(part->gameObject().name());
        return names;
    };
    P::SetSMap(1);
    // Level 1 goes first to show that a Sun belonging to a sleeping level does not hide the shared
    // one.
    for (int level : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        P::SetCurrentLevelOfStoryOne(level - 1);
        // Undoes what an earlier pass may have hidden, so both passes start from the full set.
        for (ls::Transform* part : environment->transform().children()) part->gameObject().SetActive(true);
        auto* loader = MakeLoader();
        // Given after the loader has woken but before its first frame, which is when the shared
        // parts are stood down.
        loader->environment = ls::Handle<ls::GameObject>(environment);
        app.RunFrame();
        const std::vector<std::string> expected = level == 3
                                                      ? std::vector<std::string>{"Sky", "Ground"}
                                                      : std::vector<std::string>{"Sky", "Sun", "Ground"};
        EXPECT_EQ(shown(), expected);
        // Removes this pass's loader before the next one is made, so that two loaders do not act
        // on the same levels and environment.
        ls::Destroy(&loader->gameObject());
        app.RunFrame();
    }
}

TEST_F(LevelLoaderTest, NoForwarderSendsNothing) {
    ls::Destroy(AnalyticsScript::instance->Get());
    // Lets the destruction finish before the loader is made, so that it starts with no forwarder
    // in the scene.
    app.RunFrame();
    P::SetSMap(1);
    // No level is stored in this test, and index 0 is the one that comes alive.
    MakeLoader();
    app.RunFrame();
    EXPECT_EQ(ActiveLevels(), std::vector<int>{0});
    EXPECT_TRUE(analytics().events().empty());
}

TEST_F(LevelLoaderTest, TheScenesLevelsAreMadeFromItsStorysListEachDormantAndInItsPlace) {
    // Story two of three missions whose second file is missing: the first and the third are made, the
    // second keeps its place empty, so the third still plays at index 2.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("longshot_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels/story_two");
    // Number 2 is left out on purpose. Each stream is a temporary that closes at the end of its
    // statement, so the files are complete before the loader reads them.
    for (int number : {1, 3})
        std::ofstream(dir / ("levels/story_two/level" + std::to_string(number) + ".json"))
            << R"({ "objects": [ { "name": "Level)" << number
            << R"(", "children": [ { "name": "Player" } ] } ] })";
    app.GetSubsystem<ls::Assets>().SetContentDir(dir);
    P::SetSMap(2);
    P::SetCurrentLevelOfStoryTwo(2);

    // Has to exist before the loader wakes, since the message about the missing file is logged
    // while the levels are being made.
    ls::LogCapture log;
    auto* holder = ls::GameObject::Create("Loader");
    // MakeLoader is not used here because it fills the list of levels; this loader has to start
    // with an empty list and build its own from the story.
    holder->SetActive(false);
    auto* loader = holder->AddComponent<LevelLoader>();
    loader->stories = test::StoriesForTests(10, 3);
    loader->story = 2;
    holder->SetActive(true);
    ASSERT_EQ(loader->levels.size(), 3u);
    EXPECT_EQ(loader->levels[0]->name(), "Level1");
    // The empty handle holds the place of the missing level. Were it dropped, Level3 would move to
    // index 1 and the stored index 2 would name nothing.
    EXPECT_FALSE(loader->levels[1]);
    EXPECT_EQ(loader->levels[2]->name(), "Level3");
    for (int i : {0, 2}) EXPECT_FALSE(loader->levels[i]->activeSelf()) << i;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Loader: level 2 cannot be made: levels/story_two/level2.json"),
              std::string::npos)
        << log.lines[0];

    app.RunFrame();
    EXPECT_TRUE(loader->levels[2]->activeSelf());
    EXPECT_FALSE(loader->levels[0]->activeSelf());
    // Index 2 is reported as "3", the same plus one as for levels placed by hand.
    EXPECT_TRUE(
        analytics().WasSent("level_start_2", std::vector<ls::AnalyticsParameterMatch>{{"level_index", "3"}}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

// Scene changes: replacement keeping only survivors, loads asked from hooks, loads spread over frames
// with their progress, refused loads, the order of several loads and the scene list.

#include "engine/scene/scene_manager.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/engine/scene/scene_fixture.h"

namespace ls::test {
namespace {

using ::testing::ElementsAre;

// Names come back in the order SceneRoots gives them, so the ElementsAre checks built on this fix
// the order of the roots as well as which ones exist.
std::vector<std::string> RootNames(const Application& app) {
    std::vector<std::string> names;
    for (GameObject* root : app.SceneRoots()) names.push_back(root->name());
    return names;
}

// LoadScene only records the request; the change itself happens inside the next RunFrame. The test
// therefore checks the roots once between the two, when the old scene must still be whole, and
// once after the frame.
TEST_F(SceneTest, ReplacementDestroysAllButSurvivorsThenWakesTheNewScene) {
    ASSERT_TRUE(scenes().LoadScene("Startup"));
    app.RunFrames(2);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>()->label = "keeper";
    keeper->SetSurvivesSceneChange(true);
    GameObject::Create("Bullet");  // made at run time, not marked: goes with the scene
    std::vector<std::string> loaded;
    // The handler looks for Player at the moment of the event, so "Menus awake" proves that the
    // event comes after the new scene has woken. `loaded` is declared first because the handler
    // writes to it and it must outlive the subscription.
    auto subscription = scenes().sceneLoaded.Subscribe([&](const std::string& name) {
        loaded.push_back(name + (GameObject::Find("Player") ? " awake" : " asleep"));
    });
    // Drops what the setup wrote, so the list expected below holds only the hooks of the one frame
    // that replaces the scene.
    TakeJournal();

    ASSERT_TRUE(scenes().LoadScene("Menus"));
    EXPECT_THAT(RootNames(app), ElementsAre("First", "Second", "Sleeper", "Keeper", "Bullet"));
    app.RunFrame();

    // The keeper was added since the last frame, so its OnStart runs first, before the
    // replacement. Each old root then goes in turn: OnDisable for the whole tree, parent before
    // child, then OnDestroy in the same order. The new scene's gun.OnCreate comes last, once the
    // old scene is gone.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("keeper.OnStart", "first.OnDisable", "inner.OnDisable", "first.OnDestroy",
                            "inner.OnDestroy", "second.OnDisable", "second.OnDestroy", "gun.OnCreate"));
    // The survivor keeps its place ahead of the new roots, while Bullet has gone although it never
    // belonged to the scene file.
    EXPECT_THAT(RootNames(app), ElementsAre("Keeper", "Player", "Enemy"));
    EXPECT_THAT(loaded, ElementsAre("Menus awake"));
    EXPECT_EQ(scenes().activeSceneName(), "Menus");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
}

// Asks for a scene change in its own per-frame hook and goes on using itself afterwards.
class SceneChanger : public Component {
  public:
    int updates = 0;
    void OnUpdate() {
        Application::Current().GetSubsystem<SceneManager>().LoadScene("Menus");
        // Touches the component after the request: if LoadScene replaced the scene on the spot,
        // this would write to a destroyed object.
        ++updates;
    }
};

TEST_F(SceneTest, LoadAskedFromAHookReplacesTheSceneLaterInThatFrame) {
    // The result is dropped on purpose: this fetches the SceneManager before a frame runs, rather
    // than for the first time from inside the hook.
    scenes();
    GameObject::Create("Changer")->AddComponent<SceneChanger>();
    app.RunFrame();  // OnStart
    app.RunFrame();  // OnUpdate asks; the scene-load stage replaces
    EXPECT_EQ(Root("Changer"), nullptr);
    EXPECT_NE(Root("Player"), nullptr);
    EXPECT_EQ(scenes().activeSceneName(), "Menus");
}

// Kept outside the component because the loading screen is destroyed with its scene, and the test
// reads the values after that. Being static, the list outlives a test too, so it has to be cleared
// before use.
std::vector<float>& BarReadings() {
    static std::vector<float> readings;
    return readings;
}

// A loading screen as the game writes one: each frame until the load is done, read its progress.
class LoadingBar : public Component {
  public:
    std::shared_ptr<SceneLoad> load;
    // The load is stored before the sequence starts, since Watch reads it as soon as it runs.
    void Follow(std::shared_ptr<SceneLoad> l) {
        load = std::move(l);
        StartSequence(Watch());
    }
    Sequence Watch() {
        while (!load->isDone()) {
            BarReadings().push_back(load->progress());
            co_await NextFrame();
        }
    }
};

TEST_F(SceneTest, AsyncLoadClimbsBelowPointNineReadsExactlyPointNineOnceThenIsDone) {
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrame();
    // The eight frames expected below depend on this step size together with the number of objects
    // in the StoryTwo_Levels fixture; a change to either moves the count.
    scenes().SetObjectsPerStep(2);
    BarReadings().clear();

    auto load = scenes().LoadSceneAsync("StoryTwo_Levels");
    GameObject::Create("Bar")->AddComponent<LoadingBar>()->Follow(load);
    EXPECT_EQ(load->progress(), 0);
    std::vector<float> progress;
    // The cap of 20 turns a load that never finishes into a failed size check instead of an
    // endless loop.
    while (!load->isDone() && progress.size() < 20) {
        app.RunFrame();
        progress.push_back(load->progress());
        if (!load->isDone()) {
            EXPECT_NE(Root("Player"), nullptr) << "the old scene runs while the new one is built";
            EXPECT_EQ(Root("Keeper"), nullptr) << "the new scene stays out of sight";
        }
    }

    // Read, three slices of objects, three slices of fields, then the replacement.
    ASSERT_EQ(progress.size(), 8u);
    // Indexes 0 to 5 are the frames in which building is still going on: each must stay under 0.9
    // and be strictly above the one before.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_LT(progress[i], 0.9f);
        if (i > 0) {
            EXPECT_LT(progress[i - 1], progress[i]);
        }
    }
    EXPECT_FLOAT_EQ(progress[0], 0.09f);
    // Compared exactly, unlike progress[0], because the value that marks the end of building must
    // be 0.9f itself and not a sum that lands near it.
    EXPECT_EQ(progress[6], 0.9f);
    EXPECT_EQ(progress[7], 1.0f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_NE(Root("Keeper"), nullptr);
    EXPECT_EQ(Root("Player"), nullptr);
    EXPECT_EQ(Root("Bar"), nullptr);

    // The loading screen read at its start and every frame, the last time exactly 0.9, and went with its
    // scene.
    ASSERT_EQ(BarReadings().size(), 9u);
    EXPECT_EQ(BarReadings().front(), 0.0f);
    EXPECT_EQ(BarReadings().back(), 0.9f);
    // One reading in Follow and one in each of the eight frames make nine. The eighth frame's
    // reading comes before the replacement and sees 0.9, and no later one exists, so 1.0 is not
    // among them.
    EXPECT_EQ(std::count(BarReadings().begin(), BarReadings().end(), 0.9f), 1);
}

TEST_F(SceneTest, RefusedAsyncLoadDestroysWhatItBuiltOverFramesAndKeepsTheScene) {
    ScratchContent content("async_refused");
    // The bad reference sits on the last of four objects, so with two objects a step several are
    // already built when the load is refused.
    content.Write("scenes/StoryTwo_Levels.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Probe", "label": "a" } ] }, { "name": "B" }, { "name": "C" },
        { "name": "D", "components": [ { "type": "Health", "target": "#missing" } ] } ] })");
    assets().SetContentDir(content.dir());
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrame();
    scenes().SetObjectsPerStep(2);
    // Counted with Menus in place, so that a return to this number means every partly built object
    // was destroyed.
    const std::size_t objects = app.objectCount();
    TakeJournal();
    log.lines.clear();

    auto load = scenes().LoadSceneAsync("StoryTwo_Levels");
    bool grew = false;
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
        app.RunFrame();
        grew = grew || app.objectCount() > objects;
    }
    EXPECT_TRUE(grew);
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->error(),
              "scenes/StoryTwo_Levels.json: D: Health.target: no object has the id \"missing\" in this file");
    EXPECT_LT(load->progress(), 0.9f);
    EXPECT_THAT(log.lines, ElementsAre("Scene \"StoryTwo_Levels\" was not loaded: " + load->error()));
    EXPECT_EQ(app.objectCount(), objects);
    // A carries a Probe, so an empty journal shows that a refused scene's objects run neither
    // creation nor destruction hooks.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(scenes().activeSceneName(), "Menus");
    EXPECT_NE(Root("Player"), nullptr);
}

// The scene still loads and plays; the reference it lacks is named once, however many frames the load
// takes and the scene runs.
TEST_F(SceneTest, UnsetRequiredReferenceIsLoggedOnceAsTheSceneLoads) {
    ScratchContent content("required_logged");
    // Only Guard.round is missing: watched and posts are set, and relief, shifts and radio may be
    // absent. One log line is therefore the right number.
    content.Write("scenes/StoryTwo_Levels.json", R"({ "objects": [
        { "name": "Gate", "id": "gate", "components": [ { "type": "Health" } ] },
        { "name": "Post", "children": [ { "name": "Lookout",
          "components": [ { "type": "Guard", "watched": "#gate", "posts": ["#gate"] } ] } ] } ] })");
    assets().SetContentDir(content.dir());
    scenes().SetObjectsPerStep(1);
    log.lines.clear();

    auto load = scenes().LoadSceneAsync("StoryTwo_Levels");
    // Runs on well past the end of the load, so a message repeated by later frames would show up
    // in the log.
    for (int frame = 0; frame < 20; ++frame) app.RunFrame();
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_NE(Root("Post"), nullptr);
    EXPECT_THAT(
        log.lines,
        ElementsAre(
            "scenes/StoryTwo_Levels.json: Post/Lookout: Guard.round: a required reference is not set"));
}

// Two requests for the same scene are not merged, and the plain LoadScene waits its turn behind
// the asynchronous ones. Each gets its own sceneLoaded event, and only the last scene's roots
// remain.
TEST_F(SceneTest, LoadsTakeEffectInTheOrderAskedAndEachOneIsDone) {
    std::vector<std::string> loaded;
    auto subscription =
        scenes().sceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    auto first = scenes().LoadSceneAsync("Startup");
    auto second = scenes().LoadSceneAsync("Startup");  // as a second press of the same button
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrames(12);
    EXPECT_TRUE(first->isDone() && second->isDone());
    EXPECT_THAT(loaded, ElementsAre("Startup", "Startup", "Menus"));
    EXPECT_THAT(RootNames(app), ElementsAre("Player", "Enemy"));
}

TEST_F(SceneTest, SceneListGivesNamesAndPositions) {
    EXPECT_THAT(scenes().sceneList().names,
                ElementsAre("Startup", "Menus", "StoryOne_Levels", "StoryTwo_Levels"));
    EXPECT_EQ(scenes().sceneList().IndexOf("StoryOne_Levels"), 2);
    EXPECT_EQ(scenes().sceneList().IndexOf("Credits"), -1);
    // The list has positions 0 to 3, so 4 is the first one past the end and reads as an empty
    // name.
    EXPECT_EQ(scenes().sceneList().NameAt(4), "");

    ASSERT_TRUE(scenes().LoadScene(3));
    app.RunFrame();
    EXPECT_EQ(scenes().activeSceneName(), "StoryTwo_Levels");
    EXPECT_EQ(scenes().activeSceneIndex(), 3);

    // A refused position still returns a load object, already done and holding its error, so
    // callers can test it without running a frame.
    auto outside = scenes().LoadSceneAsync(7);
    EXPECT_TRUE(outside->isDone());
    EXPECT_EQ(outside->error(),
              "scenes/build.json: there is no scene 7 in the list (Startup, Menus, StoryOne_Levels, "
              "StoryTwo_Levels)");
    EXPECT_FALSE(scenes().LoadScene(-1));
    // One line for each refusal, 7 and -1; the valid load of scene 3 added none.
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace ls::test

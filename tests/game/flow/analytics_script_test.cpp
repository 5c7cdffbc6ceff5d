// The analytics forwarder exists once however many scenes that author one are loaded.

#include "tests/game/flow/gameplay_fixture.h"

namespace game::test {
namespace {

TEST_F(GameplayFixture, EveryLoadedSceneKeepsTheFirstForwarder) {
    AnalyticsScript* first = AnalyticsScript::instance->Get();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"Menus", "StoryOne_Levels", "Menus"}) {
        ASSERT_TRUE(app.GetSubsystem<ls::SceneManager>().LoadScene(scene));
        app.RunFrames(2);
        EXPECT_EQ(app.FindObjectsOfType<AnalyticsScript>().size(), 1u) << scene;
        EXPECT_EQ(AnalyticsScript::instance->Get(), first) << scene;
    }
    PlayerPrefsManager::SetSMap(1);
    SendLevelEvent(LevelMoment::Start);
    EXPECT_EQ(app.GetSubsystem<ls::Services>().localAnalytics()->events().size(), 1u);
}

}  // namespace
}  // namespace game::test

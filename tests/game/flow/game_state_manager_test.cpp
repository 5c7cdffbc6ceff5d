// The briefing, the countdown, pause, the outcome with its reward and progress, the ways out, the
// message line, the sound switches, the outline cool-down and the failure radial.

#include "engine/input/input.h"
#include "game/flow/briefing_view.h"
#include "game/flow/level_fail_wait_radial.h"
#include "game/flow/level_loader.h"
#include "game/menus/level_select.h"
#include "game/missions/survival_mode.h"
#include "tests/game/flow/gameplay_fixture.h"
#include "tests/test_case_name.h"

namespace game::test {
namespace {

using P = PlayerPrefsManager;

class GameStateManagerTest : public GameplayFixture {};

// A level without a cut scene holds the time scale at zero until OkButton. That one call releases
// time, sets the running flag, swaps the briefing for the gameplay screen and brings in the
// player's rig.
TEST_F(GameStateManagerTest, LevelWithoutCutSceneWaitsFrozenBehindTheBriefing) {
    StartLevel(1, 2, true, 1, 30);
    EXPECT_TRUE(gsm->gameObjectiveScreen->activeSelf());
    EXPECT_TRUE(gsm->playButton->activeSelf());
    EXPECT_FALSE(gsm->skipButton->activeSelf());
    EXPECT_EQ(ls::Time::TimeScale(), 0.0f);
    EXPECT_EQ(gsm->objectiveTextTyperwithOutCutScene->text, "objective one 2");
    EXPECT_EQ(gsm->hintText->text, "hint one 2");
    EXPECT_EQ(gsm->levelFailText->text, "fail one 2");
    ASSERT_EQ(gsm->currentPlayerObjects.size(), 1u);
    EXPECT_EQ(gsm->currentPlayerObjects[0]->name(), "FPSmain");
    EXPECT_EQ(gsm->currentPlayerCameras[0]->name(), "ViewCamera");
    // Five seconds of frames pass at time scale zero, so anything that started by scaled time
    // would have no progress to show.
    RunSeconds(5);
    EXPECT_FALSE(gsm->timeBar->activeSelf()) << "the clock has not started";
    EXPECT_FALSE(rig->activeSelf());

    gsm->OkButton();
    EXPECT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(*LevelSession::isGameRunning);
    EXPECT_TRUE(gsm->timeBar->activeSelf());
    EXPECT_TRUE(gsm->pauseButton->activeSelf());
    EXPECT_TRUE(gsm->gameplayScreen->activeSelf());
    EXPECT_FALSE(gsm->gameObjectiveScreen->activeSelf());
    EXPECT_EQ(gsm->hintTextGameplay->text, "hint one 2");
    EXPECT_TRUE(rig->activeSelf());
}

// What decides is the object and not the camera component: a disabled camera on an active object
// is collected, an enabled one on an inactive object is not. The comparison covers the order too,
// with the rig's camera first.
TEST_F(GameStateManagerTest, BriefingCollectsEveryCameraOnAnActiveObjectSwitchedOnOrNot) {
    ls::GameObject::Create("CutSceneCamera")->AddComponent<ls::Camera>()->SetEnabled(false);
    auto* hidden = ls::GameObject::Create("HiddenCamera");
    hidden->AddComponent<ls::Camera>();
    hidden->SetActive(false);
    StartLevel(1, 2, true, 1, 30);
    std::vector<std::string> names;
    for (auto& camera : gsm->currentPlayerCameras) names.push_back(camera->name());
    EXPECT_EQ(names, (std::vector<std::string>{"ViewCamera", "CutSceneCamera"}));
}

TEST_F(GameStateManagerTest, BriefingViewShowsTheFrozenLevelUntilTheRigComesInThenIsGone) {
    auto* view = ls::GameObject::Create("BriefingView");
    view->AddComponent<ls::Camera>();
    view->AddComponent<BriefingView>()->player = ls::Handle<ls::GameObject>(rig);
    // The handle turns false once the object is destroyed, which tests for real removal rather
    // than for mere hiding. The raw pointer view must not be used after that.
    const ls::Handle<ls::GameObject> handle(view);
    StartLevel(1, 2, true, 1, 30);
    RunSeconds(1);
    EXPECT_TRUE(handle && handle->activeSelf()) << "the frozen level shows behind the briefing";

    gsm->OkButton();
    app.RunFrame();
    EXPECT_FALSE(handle) << "the rig's own camera takes over";
    // Asking for the player cameras a second time has to work although the view no longer exists.
    gsm->ShowPlayerCameras();
    app.RunFrame();
    EXPECT_FALSE(handle);
}

// The play button comes at 4 s and play starts by itself at 6 s. The checks sit on both sides of
// these moments: 3.9 s and 4.1 s for the button, then 6.1 s for the start.
TEST_F(GameStateManagerTest, CutSceneLevelShowsPlayAfterSkipTimeAndStartsItself) {
    LevelManager* level = StartLevel(2, 5, false, 0, 59, true);
    EXPECT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_EQ(gsm->objectiveTextTyperwithOutCutScene->text, "objective two 5");
    RunSeconds(3.9f);
    EXPECT_FALSE(gsm->playButton->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(gsm->playButton->activeSelf());
    EXPECT_FALSE(gsm->timeCheck);
    RunSeconds(2);
    EXPECT_TRUE(gsm->timeCheck) << "play started by itself after 6 s";
    EXPECT_FALSE(gsm->timeBar->activeSelf()) << "an untimed level shows no countdown";
    (void)level;
}

// Seconds are cut, not rounded: one frame into a limit of 59 s leaves 58.97 s, which reads 00:58.
// After 49 s more the last ten seconds have begun, and a further 10 s run the clock out.
TEST_F(GameStateManagerTest, CountdownTextsAlarmAndTimeOut) {
    StartLevel(1, 1, true, 0, 59);
    gsm->OkButton();
    app.RunFrame();
    EXPECT_EQ(gsm->timeText->text, "00:58");
    RunSeconds(49);  // 9.97 s left
    EXPECT_EQ(gsm->timeText->text, "00:09");
    EXPECT_EQ(recording.StartCount("alarm_beep"), 1)
        << "the alarm sounds once, as the last ten seconds begin";
    EXPECT_FALSE(gsm->levelFailScreen->activeSelf());
    RunSeconds(10);
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf());
    EXPECT_EQ(gsm->timeText->text, "00:00");
    EXPECT_EQ(gsm->timesUpText->text, "you missed your shot!");
    EXPECT_TRUE(gsm->timesUpText->gameObject().activeSelf());
    EXPECT_EQ(recording.StartCount("lose_sting"), 1);
    EXPECT_EQ(recording.StartCount("alarm_beep"), 1);
    EXPECT_EQ(ls::Time::TimeScale(), 1.0f) << "the scene keeps running behind the failure screen";
    EXPECT_TRUE(*LevelSession::isGameRunning) << "a time-out leaves the flag alone";
    // The empty list asks for no particular parameters, so the check is about the event name: a
    // time-out shows the failure screen without sending level_fail.
    std::vector<ls::AnalyticsParameterMatch> none;
    EXPECT_FALSE(app.GetSubsystem<ls::Services>().localAnalytics()->WasSent("level_fail", none));
}

// With 2:00 on the clock, the first frame borrows a minute and sets the seconds to 59 but writes
// no text, so the earlier text survives. The next frame counts down to 58.97 and writes 01:58.
TEST_F(GameStateManagerTest, MinuteBoundaryTakesOneFrameWithoutTextAndNeverShowsNegativeSeconds) {
    StartLevel(1, 1, true, 2, 0);
    gsm->OkButton();
    gsm->timeText->SetText("before");
    app.RunFrame();
    EXPECT_EQ(gsm->minutes, 1);
    EXPECT_EQ(gsm->seconds, 59);
    EXPECT_EQ(gsm->timeText->text, "before");
    app.RunFrame();
    EXPECT_EQ(gsm->timeText->text, "01:58");
    // At 30 frames a second this is a full minute, so the run crosses the next borrow, the place
    // where a negative second could reach the text.
    for (int i = 0; i < 30 * 60; ++i) {
        app.RunFrame();
        ASSERT_EQ(gsm->timeText->text.find('-'), std::string::npos) << gsm->timeText->text;
    }
}

// With no time at all, the alarm and the failure both fall into the same frame, and each sound
// still starts once.
TEST_F(GameStateManagerTest, LimitOfZeroTimesOutOnTheFirstFrameOfPlay) {
    StartLevel(1, 1, true, 0, 0);
    gsm->OkButton();
    app.RunFrame();
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf());
    EXPECT_EQ(recording.StartCount("alarm_beep"), 1);
    EXPECT_EQ(recording.StartCount("lose_sting"), 1);
    EXPECT_EQ(gsm->timeText->text, "00:00");
}

// Minutes and seconds are padded to two digits. Seconds lose their fraction and are held within
// what an int can take, so a negative value and NaN both read 00.
TEST(CountdownText, Formats) {
    EXPECT_EQ(GameStateManager::CountdownText(2, 35.7f), "02:35");
    EXPECT_EQ(GameStateManager::CountdownText(0, 9.5f), "00:09");
    EXPECT_EQ(GameStateManager::CountdownText(0, -0.3f), "00:00");
    EXPECT_EQ(GameStateManager::CountdownText(12, 10), "12:10");
    // Minutes keep a fraction if they have one, while the leading zero is still added.
    EXPECT_EQ(GameStateManager::CountdownText(1.5f, 3), "01.5:03");
    // Floats just below 2^31 lie 128 apart, so 2147483520 is the largest one that fits an int. The
    // maximum int itself rounds up to 2^31 as a float, and converting that would be undefined.
    EXPECT_EQ(GameStateManager::CountdownText(0, 3e38f), "00:2147483520") << "never past an int";
    EXPECT_EQ(GameStateManager::CountdownText(0, std::nanf("")), "00:00");
}

// Resuming sets the time scale to one whatever it was before the pause. The zero of the briefing
// is not restored, so two seconds later the clock is near 57 although OkButton was never called.
TEST_F(GameStateManagerTest, PauseDuringTheBriefingThenResumeStartsTheClock) {
    StartLevel(1, 1, true, 0, 59);
    // The tap is picked up by the next frame, so the pause shows after RunFrame and not straight
    // away.
    ls::Input().TapKey(ls::KeyCode::Escape);
    app.RunFrame();
    EXPECT_TRUE(gsm->gamePauseScreen->activeSelf());
    EXPECT_EQ(ls::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(*LevelSession::isGameRunning);
    gsm->ResumeGame();
    EXPECT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(gsm->gamePauseScreen->activeSelf());
    RunSeconds(2);
    EXPECT_TRUE(gsm->gameObjectiveScreen->activeSelf()) << "the briefing is still shown";
    EXPECT_LT(gsm->seconds, 58) << "but the countdown runs";
}

// index counts from zero and reached from one, so level 3 is the furthest when reached is 4, and
// finishing it gives 5. With reached at 5 the same level is a replay and changes nothing. The last
// level of the first story sets 10 even from 3.
TEST_F(GameStateManagerTest, CompletionAdvancesProgressOnlyFromTheFurthestLevel) {
    struct Case {
        int map, index, reached, expectedReached;
        bool next, home, caption;
        int cash;
    };
    // The cash column follows 100 + 50 * index on Map 1 and 300 + 50 * index on Map 2: level 3
    // pays 250, level 9 pays 550, and level 4 of the second story pays 500. An index outside the
    // story pays nothing. In the rows at the int limit, adding one to the index or to the progress
    // would overflow, so both have to be bounded first.
    const Case cases[] = {
        {1, 3, 4, 5, true, false, false, 250},
        {1, 3, 5, 5, true, false, false, 250},
        {1, 9, 3, 10, false, true, true, 550},
        {2, 19, 20, 20, false, false, true, 1250},
        {2, 4, 5, 6, false, false, false, 500},
        // A hand-edited profile at the top of the int range: progress stays within the story.
        {1, 2147483646, 2147483647, 10, false, true, true, 0},
        {1, 2147483647, 2147483647, 10, false, true, true, 0},
        {2, 2147483646, 2147483647, 20, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Map " << c.map << " level " << c.index << " reached " << c.reached);
        // The story that is not played is put back to 1, so a row starts from known progress in
        // both.
        P::SetLevelsOfStory_One(c.map == 1 ? c.reached : 1);
        P::SetLevelsOfStory_Two(c.map == 2 ? c.reached : 1);
        // The rows share one profile and cash piles up from row to row, so the reward is checked
        // as a difference.
        const int cashBefore = P::GetCash();
        StartLevel(c.map, c.index, false, 0, 59);
        gsm->OkButton();
        gsm->LevelCompleted();
        EXPECT_EQ(c.map == 1 ? P::GetLevelsOfStory_One() : P::GetLevelsOfStory_Two(), c.expectedReached);
        EXPECT_EQ(gsm->nextButton->activeSelf(), c.next);
        EXPECT_EQ(gsm->homeButton->activeSelf(), c.home);
        EXPECT_EQ(gsm->levelCompleteText->activeSelf(), c.caption);
        EXPECT_EQ(gsm->currentEarnedCash->text, "Cash earned : " + std::to_string(c.cash));
        EXPECT_EQ(P::GetCash() - cashBefore, c.cash);
        EXPECT_TRUE(gsm->levelCompletedScreen->activeSelf());
        // The result screen nearly stops time instead of setting zero.
        EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1e-7f);
        EXPECT_FALSE(*LevelSession::isGameRunning);
        // One manager serves all the rows, so the widgets are switched off by hand. Otherwise a
        // button left on by one row would spoil the next row's check that it is hidden.
        for (auto* field :
             {&gsm->nextButton, &gsm->homeButton, &gsm->levelCompleteText, &gsm->levelCompletedScreen})
            (*field)->SetActive(false);
    }
}

// Map 100 reports under the suffix 3 and the second story under 2. The level is sent counting from
// one, so index 10 becomes 11 and index 6 becomes 7.
TEST_F(GameStateManagerTest, OutcomeEventsFollowTheMode) {
    StartLevel(100, 10, false, 0, 59);
    gsm->LevelCompleted();
    gsm->LevelFailed();
    EXPECT_TRUE(Analytics("level_complete_3", "11"));
    EXPECT_TRUE(Analytics("level_fail_3", "11"));
    // The stored map and level change without a new StartLevel, which shows that the event is
    // built from the profile at the moment of the outcome.
    P::SetSMap(2);
    P::SetCurrentLevelOfStoryTwo(6);
    gsm->LevelFailed();
    EXPECT_TRUE(Analytics("level_fail_2", "7"));
    // The times-up caption belongs to the time-out, so a plain failure must leave it hidden.
    EXPECT_FALSE(gsm->timesUpText->gameObject().activeSelf());
}

TEST_F(GameStateManagerTest, RatingPromptComesWithTheSecondAndFourthCompletionUntilAnswered) {
    StartLevel(1, 0, false, 0, 59);
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        // The prompt is hidden before each completion, so what is recorded is whether this
        // completion opened it and not whether it was still open.
        gsm->gameRateScreen->SetActive(false);
        gsm->LevelCompleted();
        shown.push_back(gsm->gameRateScreen->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
    // A stored 3 means the player has answered. The sixth completion follows the same even rhythm
    // as the second and fourth, so the answer alone keeps the prompt away.
    P::SetRateGame(3);
    gsm->gameRateScreen->SetActive(false);
    gsm->LevelCompleted();
    EXPECT_FALSE(gsm->gameRateScreen->activeSelf()) << "6th completion, but the player answered";
}

// Seven prisoners at 25 make 175, and the level index plays no part in the sum. The story's
// progress of 4 must stay, as this mode belongs to no story level.
TEST_F(GameStateManagerTest, SurvivalPaysTwentyFivePerPrisonerAndKeepsProgress) {
    auto* survival = ls::GameObject::Create("Survival")->AddComponent<SurvivalMode>();
    survival->PrisonerCounter = 7;
    P::SetLevelsOfStory_One(4);
    StartLevel(100, 10, false, 0, 59);
    gsm->LevelCompleted();
    EXPECT_EQ(gsm->currentEarnedCash->text, "Cash earned : 175");
    EXPECT_EQ(P::GetCash(), 175);
    EXPECT_EQ(P::GetLevelsOfStory_One(), 4);
}

TEST_F(GameStateManagerTest, DelayedOutcomesWaitTheirTimeInScaledTime) {
    StartLevel(1, 0, false, 0, 59);
    // Without a cut scene the level waits at time scale zero, and a delay in scaled time would
    // never end there, so play has to start first.
    gsm->OkButton();
    gsm->LevelFailed(1.5f);
    // cautionoff goes at once, while the failure screen waits: it is still hidden at 1.4 s and
    // shown at 1.6 s, on either side of the 1.5 s asked for.
    EXPECT_FALSE(gsm->cautionoff->activeSelf());
    RunSeconds(1.4f);
    EXPECT_FALSE(gsm->levelFailScreen->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf());
}

// A stored level past the story's levels starts none: the player lands on the story's level list.
TEST_F(GameStateManagerTest, ALevelIndexPastTheStoryGoesToTheLevelList) {
    P::SetSMap(2);
    P::SetCurrentLevelOfStoryTwo(99);
    // The holder is activated directly and not through StartLevel, because here the loader itself
    // has to choose the level from the profile.
    holder->SetActive(true);
    auto* loaderObject = ls::GameObject::Create("LevelLoader");
    // The loader stays inactive until its list is filled, since it acts once it is activated.
    loaderObject->SetActive(false);
    auto* loader = loaderObject->AddComponent<LevelLoader>();
    auto* onlyLevel = Screen();
    loader->levels.emplace_back(onlyLevel);
    *LevelSelect::showLevelSelection = false;
    loaderObject->SetActive(true);
    app.RunFrame();
    // Index 99 lies far beyond the list's single entry. The loader must neither read past the end
    // nor fall back to the level that does exist.
    EXPECT_FALSE(onlyLevel->activeSelf());
    // The scene change is not complete at once, so a few frames pass before the active scene is
    // read.
    app.RunFrames(5);
    EXPECT_EQ(P::GetNext(), 3);
    EXPECT_TRUE(*LevelSelect::showLevelSelection) << "the level list of the story, not the chooser";
    EXPECT_EQ(app.GetSubsystem<ls::SceneManager>().activeSceneName(), "Menus");
}

// One row holds the button's method name, the level it is pressed on, and what should be loaded
// and stored. showLevels is not checked for RetryButton.
struct WayOut {
    const char* button;
    int map, index;
    const char* scene;  // "" when nothing loads
    int storedIndex;
    bool showLevels;
};

// GoogleTest finds this overload by the argument's type and uses it in its messages. Without it a
// failing row would be printed as raw bytes.
void PrintTo(const WayOut& c, std::ostream* out) {
    *out << c.button << " from map " << c.map << " level " << c.index;
}

class WayOutTest : public GameplayFixture, public testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, StoresAndLoadsWhatItShould) {
    const WayOut& c = GetParam();
    StartLevel(c.map, c.index, false, 0, 59);
    *LevelSelect::showLevelSelection = !c.showLevels;
    // The buttons are pressed from a result screen where time almost stands still, so the handler
    // has to bring the scale back to one before the next scene runs.
    ls::Time::SetTimeScale(1e-7f);
    // The method is called by its name, as text, so one test body can serve all the buttons.
    // Renaming a handler breaks these rows at run time and not at compile time.
    ls::CallOperation(gsm->gameObject(), "GameStateManager", c.button, {});
    EXPECT_TRUE(gsm->loading->activeSelf());
    EXPECT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_EQ(P::GetNext(), 3);
    // Map 100 keeps its level in the first story's field, so everything but map 2 is read from
    // there.
    EXPECT_EQ(c.map == 2 ? P::GetCurrentLevelOfStoryTwo() : P::GetCurrentLevelOfStoryOne(), c.storedIndex);
    if (std::string(c.button) != "RetryButton") {
        EXPECT_EQ(*LevelSelect::showLevelSelection, c.showLevels);
    }
    app.RunFrames(5);
    EXPECT_EQ(app.GetSubsystem<ls::SceneManager>().activeSceneName(), c.scene);
}

// NextButton stores index + 1, so 4 becomes 5, but holds it at the story's last index: the largest
// int gives 9 or 19 instead of overflowing. Map 0 has no scene to load, so retrying there leaves
// the active scene name empty. LevelsButton asks for the level list from a story, but not from map
// 100.
INSTANTIATE_TEST_SUITE_P(GameStateManager, WayOutTest,
                         testing::Values(WayOut{"RetryButton", 1, 4, "StoryOne_Levels", 4, false},
                                         WayOut{"RetryButton", 100, 10, "StoryOne_Levels", 10, false},
                                         WayOut{"RetryButton", 2, 4, "StoryTwo_Levels", 4, false},
                                         WayOut{"RetryButton", 0, 0, "", 0, false},
                                         WayOut{"NextButton", 1, 4, "StoryOne_Levels", 5, true},
                                         WayOut{"NextButton", 2, 7, "StoryTwo_Levels", 8, true},
                                         WayOut{"NextButton", 1, 2147483647, "StoryOne_Levels", 9, true},
                                         WayOut{"NextButton", 2, 2147483647, "StoryTwo_Levels", 19, true},
                                         WayOut{"MainMenuButton", 1, 4, "Menus", 4, false},
                                         WayOut{"LevelsButton", 2, 3, "Menus", 3, true},
                                         WayOut{"LevelsButton", 100, 10, "Menus", 10, false}),
                         [](const testing::TestParamInfo<WayOut>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them to be unique, so button, map and level all go in.
                             return ls::test::CaseName(std::string(info.param.button) + " map " +
                                                       std::to_string(info.param.map) + " level " +
                                                       std::to_string(info.param.index));
                         });

}  // namespace
}  // namespace game::test

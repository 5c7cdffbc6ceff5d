// The start-up: the first-run profile and the every-launch writes, the delay, and the loading label.

#include "game/menus/splash.h"

#include <vector>

#include "engine/platform/platform.h"
#include "game/menus/info_dialog.h"
#include "tests/game/menus/menus_fixture.h"

namespace game::test {
namespace {

class SplashTest : public MenusFixture {
  protected:
    // A start-up component whose scene is not in the list, so it loads the scene list's first: Menus.
    Splash* Start(int32_t startDelay = 3, bool deleteAll = false) {
        // The holder is made inactive so that the delay, the wipe flag and the loading widgets are
        // in place before activation wakes the component.
        ls::GameObject* holder = Make("Splash", nullptr, false);
        splash = holder->AddComponent<Splash>();
        splash->startDelay = startDelay;
        splash->deleteAllWhenStart = deleteAll;
        loadingScreen = Make("loadingScreen", nullptr, false);
        splash->loadingScreen = Handle(loadingScreen);
        splash->loadingRadial = Handle(Make("loadingRadial", loadingScreen)->AddComponent<ls::UiImage>());
        splash->loadingText = Handle(MakeText("loadingText", loadingScreen));
        holder->SetActive(true);
        return splash;
    }

    Splash* splash = nullptr;
    ls::GameObject* loadingScreen = nullptr;
};

TEST_F(SplashTest, FirstStartFillsTheProfileAndLoadsTheNextSceneAfterTheDelay) {
    ls::Time::SetTimeScale(0);
    Start();
    EXPECT_EQ(ls::Time::TimeScale(), 1);
    EXPECT_EQ(P::GetFirstRun(), 3);
    EXPECT_EQ(P::GetCash(), 100);
    EXPECT_EQ(P::GetPlayerName(), "Vantrel");
    EXPECT_EQ(P::GetNext(), 0);
    EXPECT_NE(P::GetLastChestOpen(), "0");
    EXPECT_EQ(app.GetSubsystem<ls::Platform>().sleepTimeout(), ls::kSleepTimeoutNeverSleep);
    EXPECT_TRUE(loadingScreen->activeInHierarchy());
    // The radial fills with the delay, to nine tenths at its end, and the label reads the same.
    Run(1.5f);
    EXPECT_NEAR(splash->loadingRadial->fillAmount(), 0.45f, 0.02f);
    EXPECT_EQ(splash->loadingText->text, Splash::ProgressLabel(splash->loadingRadial->fillAmount()));
    Run(1.4f);
    EXPECT_NEAR(splash->loadingRadial->fillAmount(), 0.87f, 0.02f);
    EXPECT_NE(scenes().activeSceneName(), "Menus");
    Run(0.5f);
    EXPECT_EQ(scenes().activeSceneName(), "Menus");
}

TEST_F(SplashTest, LaterStartWritesOnlyTheReturnFlag) {
    // A stored 3 is what the first start leaves behind, so the profile counts as filled and 40
    // cash is not replaced by 100.
    P::SetFirstRun(3);
    P::SetCash(40);
    P::SetNext(3);
    P::SetPlayerName("Ace");
    Start();
    EXPECT_EQ(P::GetCash(), 40);
    EXPECT_EQ(P::GetPlayerName(), "Ace");
    EXPECT_EQ(P::GetNext(), 0);
    EXPECT_EQ(P::GetMap(), 0);
}

TEST_F(SplashTest, DeleteAllWhenStartWipesTheStoreAndFillsItAgain) {
    P::SetFirstRun(3);
    P::SetCash(40);
    P::SetRateGame(3);
    Start(3, true);
    EXPECT_EQ(P::GetCash(), 100);
    EXPECT_EQ(P::GetRateGame(), 0);
    EXPECT_EQ(P::GetFirstRun(), 3);
}

TEST_F(SplashTest, NoDelayStartsTheLoadOnTheNextFrame) {
    // With one object per step the load is still at 0 % after the single frame below.
    scenes().SetObjectsPerStep(1);
    Start(0);
    EXPECT_EQ(splash->loadingText->text, "");
    app.RunFrame();
    EXPECT_EQ(splash->loadingText->text, "0 %");
}

TEST_F(SplashTest, LabelShowsWholePercentsAndJumpsToAHundredAtNineTenths) {
    // The percentage is cut, not rounded: 0.999 reads 99.
    EXPECT_EQ(Splash::ProgressLabel(0.45f), "45 %");
    EXPECT_EQ(Splash::ProgressLabel(0.999f), "99 %");
    EXPECT_EQ(Splash::ProgressLabel(0), "0 %");

    Start(0);
    // The label is kept past the scene change to read the frame in which the new scene replaced it.
    loadingScreen->SetSurvivesSceneChange(true);
    const ls::Handle<Splash> alive(splash);
    const ls::Handle<ls::Text> label = splash->loadingText;
    const ls::Handle<ls::UiImage> radial = splash->loadingRadial;
    std::vector<std::string> labels;
    float lastFill = 0;
    // The handle empties once the scene change removes the component, which ends the loop after
    // that frame's label has been recorded.
    for (int frame = 0; frame < 10 && alive; ++frame) {
        app.RunFrame();
        labels.push_back(label->text);
        lastFill = radial->fillAmount();
    }
    EXPECT_EQ(scenes().activeSceneName(), "Menus");
    // Below 90 while the scene is read and built; at exactly 0.9 the bar is full and reads 100.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), "0 %");
    EXPECT_EQ(labels.back(), "100 %");
    EXPECT_EQ(lastFill, 1.0f);
}

TEST_F(SplashTest, DismissingAMessageInTheStartUpResumesTheLoading) {
    Start();
    ls::GameObject* box = Make("infoDialoge");
    auto* dialog = box->AddComponent<InfoDialog>();
    dialog->infoDialogMenu = Handle(Make("infoDialogeMenu", box));
    loadingScreen->SetActive(false);
    dialog->ShowInformation("Offline");
    dialog->HideDialogs();
    EXPECT_TRUE(loadingScreen->activeSelf());
    EXPECT_FALSE(dialog->infoDialogMenu->activeSelf());
}

}  // namespace
}  // namespace game::test

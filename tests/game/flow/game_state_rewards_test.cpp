// The result screens' rewarded videos: the doubled reward and the skipped level, with and without a
// video to watch.

#include "game/ads/ads_manager.h"
#include "game/menus/info_dialog.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game::test {
namespace {

using P = PlayerPrefsManager;

// The fixture adds the ad service, the message dialog and the reward widgets to the manager.
// Unless a test calls SetNetwork, the local ad network plays a video through to its reward.
class GameStateRewardsTest : public GameplayFixture {
  protected:
    GameStateRewardsTest() {
        ls::GameObject* service = ls::GameObject::Create("AdService");
        service->AddComponent<AdsManager>()->androidRewardVideoId = "video";
        ls::GameObject* box = ls::GameObject::Create("infoDialoge");
        dialog = box->AddComponent<InfoDialog>();
        dialog->infoDialogMenu = ls::Handle<ls::GameObject>(Screen());
        dialog->infoText = MakeText("infoText");
        gsm->infoDialog = ls::Handle<InfoDialog>(dialog);
        gsm->doubleRewardBtn = ls::Handle<ls::GameObject>(ls::GameObject::Create("doubleRewardBtn"));
        gsm->doubleReward = ls::Handle<ls::GameObject>(ls::GameObject::Create("doubleReward"));
        gsm->skipLevel = ls::Handle<ls::GameObject>(ls::GameObject::Create("skipLevel"));
        // Starting from 100 and not from zero tells an added reward apart from a balance that was
        // merely overwritten.
        P::SetCash(100);
    }
    void SetNetwork(ls::AdBehaviour behaviour) {
        app.GetSubsystem<ls::Services>().localAds()->SetBehaviour(behaviour);
    }

    InfoDialog* dialog = nullptr;
};

// The first level of the second story pays 300, taking 100 to 400. The video pays the same again,
// so the balance ends at 700 and the caption shows the sum of both, 600.
TEST_F(GameStateRewardsTest, DoublingAThreeHundredRewardPaysThreeHundredMore) {
    StartLevel(2, 0, false, 0, 0);
    RunSeconds(1);
    gsm->LevelCompleted();
    EXPECT_EQ(P::GetCash(), 400);
    gsm->DoubleRewardVideo();
    // The failure text is put up as soon as the video is asked for, and the reward replaces it
    // later. If no reward comes, the right message is already there.
    EXPECT_EQ(dialog->infoText->text, "Video Failed to load");
    EXPECT_EQ(AdsManager::instance->Get()->rewardedVideoType(), RewardedVideoType::ForCashDoubleReward);
    RunSeconds(6);
    EXPECT_EQ(P::GetCash(), 700);
    EXPECT_EQ(gsm->currentEarnedCash->text, "Cash earned : 600");
    EXPECT_EQ(dialog->infoText->text, "Doubled the reward");
    EXPECT_FALSE(gsm->doubleRewardBtn->activeSelf());
    // Closing the message carries on where the reward left off, and that step hides doubleReward.
    dialog->HideDialogs();
    EXPECT_FALSE(gsm->doubleReward->activeSelf());
}

// With no video ready the first message simply stays, the balance keeps the plain 100 + 300, and
// the button remains so that the player can try again.
TEST_F(GameStateRewardsTest, WithoutAVideoTheDoublingPaysNothing) {
    SetNetwork(ls::AdBehaviour::NotReady);
    StartLevel(2, 0, false, 0, 0);
    RunSeconds(1);
    gsm->LevelCompleted();
    gsm->DoubleRewardVideo();
    RunSeconds(6);
    EXPECT_EQ(P::GetCash(), 400);
    EXPECT_EQ(dialog->infoText->text, "Video Failed to load");
    EXPECT_TRUE(gsm->doubleRewardBtn->activeSelf());
}

// Skipping runs the normal completion: level index 2 pays 200, taking 100 to 300, progress goes
// from 3 to 4, and the event names level 3, counted from one.
TEST_F(GameStateRewardsTest, ASkippedLevelCountsAsCompletedAndClosingTheMessageHidesTheScreens) {
    P::SetLevelsOfStory_One(3);
    StartLevel(1, 2, false, 0, 0);
    RunSeconds(1);
    gsm->LevelFailed();
    // These two screens are switched on by hand so that closing the message has something to hide.
    // If they were off already, the loop below would prove nothing about them.
    gsm->gamePauseScreen->SetActive(true);
    gsm->gameObjectiveScreen->SetActive(true);
    gsm->SkipLevelWatchVideo();
    EXPECT_EQ(dialog->infoText->text, "Rewarded video can not loaded");
    RunSeconds(6);
    EXPECT_EQ(dialog->infoText->text, "Level Completed !");
    EXPECT_EQ(P::GetLevelsOfStory_One(), 4);
    EXPECT_EQ(P::GetCash(), 300);
    EXPECT_TRUE(Analytics("level_complete", "3"));
    EXPECT_TRUE(gsm->levelCompletedScreen->activeSelf());
    dialog->HideDialogs();
    for (auto* screen :
         {&gsm->gameObjectiveScreen, &gsm->skipLevel, &gsm->levelFailScreen, &gsm->gamePauseScreen})
        EXPECT_FALSE((*screen)->activeSelf()) << (*screen)->name();
    EXPECT_TRUE(gsm->levelCompletedScreen->activeSelf());
}

// A video closed early gives no reward, so neither cash nor the completed screen changes and the
// first message stays. The separate failure callback has its own text, checked at the end by
// calling it directly.
TEST_F(GameStateRewardsTest, AVideoLeftEarlyLeavesTheFailedLevelAsItWas) {
    SetNetwork(ls::AdBehaviour::CloseEarly);
    StartLevel(1, 2, false, 0, 0);
    RunSeconds(1);
    gsm->LevelFailed();
    gsm->SkipLevelWatchVideo();
    RunSeconds(6);
    EXPECT_EQ(dialog->infoText->text, "Rewarded video can not loaded");
    EXPECT_EQ(P::GetCash(), 100);
    EXPECT_FALSE(gsm->levelCompletedScreen->activeSelf());
    gsm->RewardedVideoFailed();
    EXPECT_EQ(dialog->infoText->text, "No video found! Try again later.");
}

}  // namespace
}  // namespace game::test

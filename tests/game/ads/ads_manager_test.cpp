// The ad service on the local ad network: initialisation and the last adapter, one pending handler
// paid once, closed videos pay nothing, the request 2 seconds after each show, one service only, and
// the full-screen video's countdown and close button.

#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_video_screen.h"
#include "game/ads/register_ads.h"

namespace game {
namespace {

// Each test gets an application of its own, and Start must run before anything touches local or
// service, which are null until then. Both are plain pointers that own nothing: the client belongs
// to Services and the object to the application.
class AdsManagerTest : public ::testing::Test {
  protected:
    AdsManagerTest() {
        ls::RegisterUiComponents();
        RegisterAdsTypes();
        app.GetSubsystem<ls::Services>();
    }
    // A service on a local network with `settings`, started and given its first video.
    AdsManager* Start(ls::LocalAdSettings settings = {}) {
        auto client = std::make_unique<ls::LocalAdClient>(settings);
        // Taken before the move, since client is empty once Services owns the network. The client
        // is installed before the AdsManager component is added, so the service finds it when it
        // starts.
        local = client.get();
        app.GetSubsystem<ls::Services>().SetAdClient(std::move(client));
        service = ls::GameObject::Create("AdService");
        AdsManager* ads = service->AddComponent<AdsManager>();
        ads->androidRewardVideoId = "video";
        ads->androidRewardInterstitialId = "interstitial";
        Run(1);
        return ads;
    }
    void Run(float seconds) {
        // Counts frames, not game time, so a changed time scale does not shorten the run. Rounding
        // matters for fractions: at 60 frames a second 1.9 s is 114 frames, even if the float
        // product lands just under.
        app.RunFrames(static_cast<int>(std::lround(seconds * ls::Time::TargetFrameRate())));
    }
    int VideoLoads() const {
        int count = 0;
        // Interstitial loads add nothing, so a count of 1 means one rewarded video request
        // whatever else was loaded.
        for (const auto& load : local->loads()) count += load.interstitial ? 0 : 1;
        return count;
    }

    ls::Application app;
    ls::LocalAdClient* local = nullptr;
    ls::GameObject* service = nullptr;
};

TEST_F(AdsManagerTest, StartsTheNetworkOnceAndLoadsAVideoWithTheRequestConfiguration) {
    AdsManager* ads = Start();
    EXPECT_TRUE(ads->isAdapterReady);
    EXPECT_TRUE(ads->testMode);
    EXPECT_TRUE(local->appPauseOnBackground());
    const auto& configuration = local->requestConfiguration();
    EXPECT_EQ(configuration.tagForChildDirectedTreatment, ls::ChildDirectedTreatment::Unspecified);
    ASSERT_EQ(configuration.testDeviceIds.size(), 2u);
    EXPECT_EQ(configuration.testDeviceIds[0], "SIMULATOR");
    ASSERT_EQ(VideoLoads(), 1);
    EXPECT_EQ(local->loads()[0].adUnitId, "video");
    EXPECT_EQ(local->loads()[0].request.keywords.size(), 1u);
    EXPECT_TRUE(ads->rewardedAd->IsLoaded());
    EXPECT_TRUE(service->survivesSceneChange());
}

TEST_F(AdsManagerTest, TheLastAdapterDecidesWhetherVideosAreOffered) {
    struct Case {
        ls::AdapterState first, last;
        bool ready;
    };
    // The two cases swap the same states. A rule of "any adapter ready" would give true twice and
    // "all ready" false twice; only going by the last one gives false, then true.
    const Case cases[] = {{ls::AdapterState::Ready, ls::AdapterState::NotReady, false},
                          {ls::AdapterState::NotReady, ls::AdapterState::Ready, true}};
    // The static instance outlives a service, so it is cleared before each pass; a service that
    // found another one registered would remove itself.
    for (const Case& c : cases) {
        *AdsManager::instance = {};
        ls::LocalAdSettings settings;
        settings.adapters = {{"First", c.first, 0.1f}, {"Last", c.last, 0.1f}};
        AdsManager* ads = Start(settings);
        EXPECT_EQ(ads->isAdapterReady, c.ready);
        bool called = false;
        // The return value and the handler must agree: a refused offer returns false and its
        // handler stays uncalled for the whole six seconds.
        EXPECT_EQ(AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashMainMenu, [&] { called = true; }),
                  c.ready);
        Run(6);
        EXPECT_EQ(called, c.ready);
        app.DestroyImmediate(service);
    }
}

TEST_F(AdsManagerTest, TwoOffersInARowLeaveOneHandlerPaidOnce) {
    AdsManager* ads = Start();
    int first = 0, second = 0;
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashLevelSelect, [&] { ++first; });
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForGunSelection, [&] { ++second; });
    // The second offer replaces both the handler and the type of the first, although no frame has
    // run between them.
    EXPECT_EQ(ads->rewardedVideoType(), RewardedVideoType::ForGunSelection);
    Run(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Paying empties the handler, so the six further seconds below cannot pay it again.
    EXPECT_FALSE(ads->rewardedSuccess);
    Run(6);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyPaysNothingAndTheHandlerWaitsForTheNextScreen) {
    AdsManager* ads = Start();
    // Set after Start, so the first video is already loaded and only the way its show ends
    // changes.
    local->SetBehaviour(ls::AdBehaviour::CloseEarly);
    int paid = 0;
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashMainMenu, [&] { ++paid; });
    Run(6);
    EXPECT_EQ(paid, 0);
    // An early close leaves the handler in place, unlike a paid video, which clears it.
    EXPECT_TRUE(ads->rewardedSuccess);
}

TEST_F(AdsManagerTest, TheNextVideoIsRequestedTwoSecondsOfGameTimeAfterEachShow) {
    AdsManager* ads = Start();
    ads->ShowRewardedAd();
    // 1.9 s and then 0.2 s bracket the two-second delay: one load just before it, two at 2.1 s.
    Run(1.9f);
    EXPECT_EQ(VideoLoads(), 1);
    Run(0.2f);
    EXPECT_EQ(VideoLoads(), 2);
    // Where time stands almost still the request waits.
    ls::Time::SetTimeScale(1e-7f);
    ads->ShowRewardedAd();
    // Ten seconds of frames at this scale add only about a millionth of a second of game time, so
    // nearly the whole delay is still to come when the scale returns to 1.
    Run(10);
    EXPECT_EQ(VideoLoads(), 2);
    ls::Time::SetTimeScale(1);
    Run(2.1f);
    EXPECT_EQ(VideoLoads(), 3);
}

TEST_F(AdsManagerTest, ASecondServiceRemovesItselfAndRewardsGoOnThroughTheFirst) {
    AdsManager* first = Start();
    ls::GameObject* other = ls::GameObject::Create("AdService");
    other->AddComponent<AdsManager>();
    // A handle turns false once its object is destroyed, which the raw pointer could not show. One
    // frame is enough for the duplicate to go.
    const ls::Handle<ls::GameObject> duplicate(other);
    app.RunFrame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(AdsManager::instance->Get(), first);
    int paid = 0;
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashMainMenu, [&] { ++paid; });
    Run(6);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ARewardedInterstitialPaysNothingAndIsForgottenWhenDismissed) {
    AdsManager* ads = Start();
    int paid = 0;
    // Set directly instead of through an offer, so there is a pending handler that the
    // interstitial could pay by mistake.
    ads->rewardedSuccess = [&] { ++paid; };
    ads->RequestAndLoadRewardedInterstitialAd();
    Run(1);
    ASSERT_TRUE(ads->rewardedInterstitialAd);
    ads->ShowRewardedInterstitialAd();
    Run(7);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ads->rewardedInterstitialAd);
}

TEST_F(AdsManagerTest, TheVideoScreenCountsDownAndItsCloseButtonEndsTheVideoWithoutPay) {
    Start();
    ls::GameObject* screenObject = ls::GameObject::Create("AdCanvas");
    auto* screen = screenObject->AddComponent<AdVideoScreen>();
    screen->videoPanel =
        ls::Handle<ls::GameObject>(ls::GameObject::Create("videoPanel", &screenObject->transform()));
    // Hidden at first, so the active panel found below can only come from the video being shown.
    screen->videoPanel->SetActive(false);
    screen->countdownText = ls::Handle<ls::Text>(
        ls::GameObject::Create("countdownText", &screen->videoPanel->transform())->AddComponent<ls::Text>());
    int paid = 0;
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashMainMenu, [&] { ++paid; });
    Run(1.5f);
    EXPECT_TRUE(screen->videoPanel->activeSelf());
    EXPECT_EQ(screen->countdownText->text, "Reward in 4 s");
    screen->CloseVideo();
    Run(0.1f);
    EXPECT_FALSE(screen->videoPanel->activeSelf());
    // Longer than the video would have lasted, so a reward that arrived late, after the close,
    // would still be caught.
    Run(6);
    EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace game

/*
 * Runs the rewarded video cycle for a single surviving component. Start-up initialises the ad
 * client, records adapter readiness and queues the first load in the frame loop. A screen then
 * hands over a type and a handler through the static offer, which shows the loaded video and
 * schedules the next load. The advert's callbacks are raised as event lists; the reward list is
 * bound back to this component, where the pending handler is taken and run. Rewarded interstitials
 * are loaded and shown apart from this path.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/services/services.h"

namespace game {

namespace {
// Settings of the build: the test device that always receives test adverts, and the one keyword every
// request carries.
constexpr const char* kTestDeviceId = "LONGSHOT-DESKTOP-TEST-DEVICE";
constexpr const char* kRequestKeyword = "sniper-game";
constexpr float kNextRequestDelay = 2;

ls::AdClient& Client() { return ls::Application::Current().GetSubsystem<ls::Services>().ads(); }

ls::AdRequest NewRequest() { return ls::AdRequest{{kRequestKeyword}}; }
}  // namespace

void AdsManager::Describe(ls::Schema& s) {
    s.Field("adMode", adMode).Field("testMode", testMode);
    s.Field("androidRewardVideoId", androidRewardVideoId)
        .Field("androidRewardInterstitialId", androidRewardInterstitialId);
    s.Field("iosRewardVideoId", iosRewardVideoId).Field("iosRewardInterstitialId", iosRewardInterstitialId);
    s.Field("OnAdLoadedEvent", OnAdLoadedEvent).Field("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent);
    s.Field("OnAdOpeningEvent", OnAdOpeningEvent).Field("OnAdFailedToShowEvent", OnAdFailedToShowEvent);
    s.Field("OnUserEarnedRewardEvent", OnUserEarnedRewardEvent).Field("OnAdClosedEvent", OnAdClosedEvent);
    // These names are also used as strings: OnEnable binds "OnUserEarnedReward" and ShowRewardedAd
    // invokes "RequestAndLoadRewardedAd", so a rename has to cover both places.
    s.Operation("RequestAndLoadRewardedAd", &AdsManager::RequestAndLoadRewardedAd);
    s.Operation("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    s.Operation("RequestAndLoadRewardedInterstitialAd", &AdsManager::RequestAndLoadRewardedInterstitialAd);
    s.Operation("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd);
    s.Operation("ShowMediationTestSuite", &AdsManager::ShowMediationTestSuite);
    s.Operation("OnUserEarnedReward", &AdsManager::OnUserEarnedReward);
}

void AdsManager::OnCreate() {
    // The first live component keeps the role, and a later one leaves the shared handle untouched.
    // Once the holder is gone, Get() gives null and the next component takes over.
    if (AdsManager* first = instance->Get(); first && first != this) {
        ls::Destroy(&gameObject());
        return;
    }
    instance = ls::Handle<AdsManager>(this);
    testMode = adMode == AdMode::TestMode;
    transform().root().gameObject().SetSurvivesSceneChange(true);
}

void AdsManager::OnEnable() {
    // A duplicate that is on its way out listens to nothing.
    if (instance->Get() != this) return;
    // Enabling again must not bind twice. With two bindings, one reward would run the pending
    // handler and then at once any new handler that the first had registered.
    for (const auto& binding : OnUserEarnedRewardEvent.bindings)
        if (binding.target.Get() == &gameObject() && binding.operation == "OnUserEarnedReward") return;
    OnUserEarnedRewardEvent.Add(&gameObject(), "OnUserEarnedReward");
}

void AdsManager::OnStart() {
    if (instance->Get() != this) return;
    ls::AdClient& client = Client();
    client.SetAppPauseOnBackground(true);
    client.SetRequestConfiguration({ls::ChildDirectedTreatment::Unspecified, {"SIMULATOR", kTestDeviceId}});
    // The callback holds a handle instead of `this`, so an answer that arrives after the
    // component's destruction does nothing.
    ls::Handle<AdsManager> self(this);
    client.Initialize([self](const ls::AdapterStatusMap& adapters) {
        if (AdsManager* ads = self.Get()) ads->InitializationCompleted(adapters);
    });
}

void AdsManager::InitializationCompleted(const ls::AdapterStatusMap& adapters) {
    for (const auto& [name, status] : adapters) {
        // Each adapter overwrites the flag: ready then not ready ends as false. An empty map
        // leaves it unchanged.
        isAdapterReady = false;
        if (status.state == ls::AdapterState::NotReady) {
            ls::LogInfo("Adapter: {} not ready.", name);
        } else {
            ls::LogInfo("Adapter: {} is initialized.", name);
            isAdapterReady = true;
        }
    }
    ls::Handle<AdsManager> self(this);
    Client().RunInFrameLoop([self] {
        if (AdsManager* ads = self.Get()) ads->RequestAndLoadRewardedAd();
    });
}

void AdsManager::RequestAndLoadRewardedAd() {
    rewardedAd = Client().CreateRewardedAd(androidRewardVideoId);
    // The video may outlive this component at the end of the run: every forward checks it first.
    ls::Handle<AdsManager> self(this);
    auto raise = [self](ls::EventList AdsManager::*list) {
        if (AdsManager* ads = self.Get()) (ads->*list).Invoke();
    };
    // The callbacks are in place before Load, so even a load that finishes at once is heard.
    rewardedAd->onAdLoaded = [raise] { raise(&AdsManager::OnAdLoadedEvent); };
    rewardedAd->onAdFailedToLoad = [raise](const ls::AdError&) { raise(&AdsManager::OnAdFailedToLoadEvent); };
    rewardedAd->onAdOpening = [raise] { raise(&AdsManager::OnAdOpeningEvent); };
    rewardedAd->onAdFailedToShow = [raise](const ls::AdError&) { raise(&AdsManager::OnAdFailedToShowEvent); };
    rewardedAd->onAdClosed = [raise] { raise(&AdsManager::OnAdClosedEvent); };
    rewardedAd->onUserEarnedReward = [raise](const ls::AdReward&) {
        raise(&AdsManager::OnUserEarnedRewardEvent);
    };
    rewardedAd->Load(NewRequest());
}

void AdsManager::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->Show();
    // Scheduled even when there was no video to show, so a missing one is requested again.
    Invoke("RequestAndLoadRewardedAd", kNextRequestDelay);
}

void AdsManager::OnUserEarnedReward() {
    if (!rewardedSuccess) return;
    // Emptied before the call, so a handler that asks for another video keeps its new registration.
    auto handler = std::move(rewardedSuccess);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
    // check above to work.
    rewardedSuccess = nullptr;
    handler();
}

void AdsManager::RequestAndLoadRewardedInterstitialAd() {
    ls::Handle<AdsManager> self(this);
    Client().LoadRewardedInterstitialAd(
        androidRewardInterstitialId, NewRequest(),
        [self](std::shared_ptr<ls::RewardedInterstitialAd> ad, const ls::AdError&) {
            AdsManager* ads = self.Get();
            // A load that yields no advert leaves the one already held in place.
            if (!ads || !ad) return;
            ads->rewardedInterstitialAd = ad;
            // The advert calls this from inside itself: it is let go of at the next frame, not under its
            // feet.
            auto forget = [self] {
                AdsManager* owner = self.Get();
                if (!owner || !owner->rewardedInterstitialAd) return;
                // The empty lambda exists only to own the advert until the frame loop has run it.
                // The move also clears the member, so a second call stops at the check above.
                Client().RunInFrameLoop([kept = std::move(owner->rewardedInterstitialAd)] {});
            };
            ad->onAdPresented = [] {};
            ad->onAdDismissed = forget;
            ad->onAdFailedToPresent = [forget](const ls::AdError&) { forget(); };
        });
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd) rewardedInterstitialAd->Show([](const ls::AdReward&) {});
}

void AdsManager::ShowMediationTestSuite() {}

bool AdsManager::OfferRewardedVideo(RewardedVideoType type, std::function<void()> handler) {
    AdsManager* ads = instance->Get();
    if (!ads || !ads->isAdapterReady) return false;
    ads->SetRewardedVideoType(type);
    ads->rewardedSuccess = nullptr;
    // Type and handler are set before the show, so a reward raised from within it already finds
    // them. When the offer is refused, the handler is dropped without being called.
    ads->rewardedSuccess = std::move(handler);
    ads->ShowRewardedAd();
    return true;
}

}  // namespace game

#pragma once
// The one ad service of the running game. It starts the ad network once, keeps a rewarded video
// loaded, shows it when a screen asks and, when the player has earned the reward, calls the single
// reward handler that the asking screen registered. It lives from the start-up scene to the end of
// the run; a second service object removes itself.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/services/ad_client.h"

namespace game {

/// What a rewarded video pays for.
enum class RewardedVideoType {
    None = 0,
    ForCashLevelSelect = 1,
    ForCashMainMenu = 2,
    ForCashDoubleReward = 3,
    FOrSkipLevel = 4,
    ForGrenade = 5,
    ForHealthKit = 6,
    ForGunSelection = 7,
};

class AdsManager : public ls::Component {
  public:
    enum class AdMode { TestMode = 0, LiveMode = 1 };

    static inline ls::AppStatic<ls::Handle<AdsManager>> instance;

    /// The pending reward handler: called once when the reward is earned, then emptied.
    std::function<void()> rewardedSuccess;
    AdMode adMode = AdMode::TestMode;
    bool testMode = false;
    std::string androidRewardVideoId;
    std::string androidRewardInterstitialId;
    std::string iosRewardVideoId;
    std::string iosRewardInterstitialId;
    ls::EventList OnAdLoadedEvent;
    ls::EventList OnAdFailedToLoadEvent;
    ls::EventList OnAdOpeningEvent;
    ls::EventList OnAdFailedToShowEvent;
    ls::EventList OnUserEarnedRewardEvent;
    ls::EventList OnAdClosedEvent;

    RewardedVideoType rewardedVideoType() const { return rewardedVideoType_; }
    void SetRewardedVideoType(RewardedVideoType type) { rewardedVideoType_ = type; }

    // Run-time state: set while playing, never authored, so not in the schema.
    std::shared_ptr<ls::RewardedAd> rewardedAd;
    std::shared_ptr<ls::RewardedInterstitialAd> rewardedInterstitialAd;
    /// The last adapter reported by the network's initialisation is ready; screens offer videos only
    /// while it is set.
    bool isAdapterReady = false;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnEnable();
    void OnStart();

    void RequestAndLoadRewardedAd();
    /// Shows the loaded video, and requests the next one 2 seconds of game time later.
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void ShowMediationTestSuite();
    /// Reward dispatch: calls the pending handler once and forgets it.
    void OnUserEarnedReward();

    /// The adapter states at the end of initialisation: the log lines, `isAdapterReady`, then the first
    /// video request in the frame loop.
    void InitializationCompleted(const ls::AdapterStatusMap& adapters);

    /// The calling protocol of every screen: when a video can be offered, `type` and `handler` become the
    /// pending video and its only handler and the video is shown. Returns whether it was offered.
    static bool OfferRewardedVideo(RewardedVideoType type, std::function<void()> handler);

  private:
    RewardedVideoType rewardedVideoType_ = RewardedVideoType::None;
};

inline std::span<const ls::EnumName<AdsManager::AdMode>> EnumNames(AdsManager::AdMode) {
    static constexpr ls::EnumName<AdsManager::AdMode> names[] = {{"TestMode", AdsManager::AdMode::TestMode},
                                                                 {"LiveMode", AdsManager::AdMode::LiveMode}};
    return names;
}

}  // namespace game

#pragma once
// The ad network client as the game's ad service uses it: initialisation with the state of each
// mediation adapter, request configuration, rewarded videos and rewarded interstitials. Every event
// and completion callback arrives on the main thread, inside the frame loop.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ls {

/// Whether one mediation adapter of the network finished starting.
enum class AdapterState { NotReady, Ready };

/// The state of one adapter after initialisation.
struct AdapterStatus {
    /// Ready or not.
    AdapterState state = AdapterState::NotReady;
    /// Free text from the network ("Ready", a reason for not being ready).
    std::string description;
    /// Seconds the adapter took to start.
    float latencySeconds = 0;
};

/// Adapter name → status, in the network's own order (the order matters to callers that look at the
/// last adapter).
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

/// Whether requests are to be treated as directed at children.
enum class ChildDirectedTreatment { Unspecified = -1, No = 0, Yes = 1 };

/// The global configuration applied to every later request.
struct AdRequestConfiguration {
    /// Child-directed treatment of every request (unspecified by default).
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    /// Devices that receive test adverts ("SIMULATOR" stands for any simulator).
    std::vector<std::string> testDeviceIds;
};

/// One request for an advert.
struct AdRequest {
    /// Targeting keywords.
    std::vector<std::string> keywords;
};

/// Why an advert failed to load or to show.
struct AdError {
    /// The network's error code.
    int code = 0;
    /// What went wrong, for the log.
    std::string message;
};

/// What watching an advert to the end earns.
struct AdReward {
    /// What is paid ("coins").
    std::string type;
    /// How much of it.
    double amount = 0;
};

/// A rewarded video for one ad unit. Load it, wait for `onAdLoaded`, then Show() it once; a shown
/// video is used up and a new one is created for the next show. The client keeps a video alive while
/// it is showing, so its events still arrive after the game has dropped its own reference. Handlers
/// are plain callbacks, each may be empty; set them before Load().
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;

    /// The ad unit this video was created for.
    virtual const std::string& adUnitId() const = 0;
    /// Asks the network for a video; ends in `onAdLoaded` or `onAdFailedToLoad`.
    virtual void Load(const AdRequest& request) = 0;
    /// True between `onAdLoaded` and the next Show().
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video full screen; ends in `onAdOpening` ... `onAdClosed`, or in
    /// `onAdFailedToShow` when nothing is loaded or the network cannot show it.
    virtual void Show() = 0;

    /// A video is ready to show.
    std::function<void()> onAdLoaded;
    /// No video could be loaded.
    std::function<void(const AdError&)> onAdFailedToLoad;
    /// The video went full screen.
    std::function<void()> onAdOpening;
    /// The video could not be shown.
    std::function<void(const AdError&)> onAdFailedToShow;
    /// The video was closed, watched to the end or not.
    std::function<void()> onAdClosed;
    /// The player watched long enough to earn the reward; arrives before `onAdClosed`.
    std::function<void(const AdReward&)> onUserEarnedReward;
};

/// A rewarded interstitial that has loaded (see AdClient::LoadRewardedInterstitialAd). Shown once.
class RewardedInterstitialAd {
  public:
    virtual ~RewardedInterstitialAd() = default;

    /// Shows it full screen; `onReward` (may be empty) is called if the player earns the reward.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;

    /// It went full screen.
    std::function<void()> onAdPresented;
    /// It was closed.
    std::function<void()> onAdDismissed;
    /// It could not be shown.
    std::function<void(const AdError&)> onAdFailedToPresent;
};

/// Receives the loaded interstitial, or null and the error.
using RewardedInterstitialLoadCallback =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError& error)>;

/// The ad network client.
class AdClient {
  public:
    virtual ~AdClient() = default;

    /// Whether the game pauses while an advert covers it (a phone setting; the desktop only keeps it).
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    /// Makes `configuration` the global request configuration.
    virtual void SetRequestConfiguration(AdRequestConfiguration configuration) = 0;
    /// Starts the network; `onComplete` receives the state of every adapter, later, in the frame loop.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
    /// Runs `action` in the frame loop at the next frame (never at once, even when called from it).
    virtual void RunInFrameLoop(std::function<void()> action) = 0;
    /// Creates a rewarded video for `adUnitId`; nothing is requested until Load().
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId) = 0;
    /// Loads a rewarded interstitial for `adUnitId`; `onLoaded` gets it or an error, later.
    virtual void LoadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request,
                                            RewardedInterstitialLoadCallback onLoaded) = 0;
};

}  // namespace ls

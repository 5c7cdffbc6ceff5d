#pragma once
// The ad network played locally: adverts are a full-screen countdown that the player can close early,
// with adapters, timings and the reward read from content/services/ads.json. Tests and scenarios pick
// how the next adverts behave (watched to the end, closed early, none available, failing to show).

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/services/ad_client.h"
#include "engine/services/frame_action_queue.h"

namespace ls {

/// How the local network answers from now on.
enum class AdBehaviour {
    /// Adverts load and are watched to the end: opening, reward, closed.
    Complete,
    /// Adverts load; the player closes them `closeEarlySeconds` into the countdown: opening, closed.
    CloseEarly,
    /// No advert is available: adapters initialise as not ready and every load fails.
    NotReady,
    /// Adverts load but fail to show.
    FailShow,
};

/// The scenario and content name of a behaviour: "complete", "close-early", "not-ready", "fail-show".
std::string_view AdBehaviourName(AdBehaviour behaviour);
/// The behaviour named `name` (see AdBehaviourName), or nothing for an unknown name.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view name);

/// Error codes of the local network's AdError.
enum LocalAdErrorCode : int {
    kAdErrorNoAdUnit = 1,        ///< loaded with an empty ad unit id
    kAdErrorNoFill = 2,          ///< no advert available (AdBehaviour::NotReady)
    kAdErrorNotLoaded = 3,       ///< shown before it loaded, or shown a second time
    kAdErrorAlreadyShowing = 4,  ///< another advert is on screen
    kAdErrorShowFailed = 5,      ///< the network could not show it (AdBehaviour::FailShow)
};

/// One mediation adapter of the local network.
struct LocalAdapter {
    /// Its name in the initialisation status and in the adapter log lines.
    std::string name = "LocalAds";
    /// What it reports at initialisation (every adapter reports not ready under AdBehaviour::NotReady).
    AdapterState state = AdapterState::Ready;
    /// Seconds it takes to start; initialisation completes when the slowest adapter has started.
    float latencySeconds = 0.1f;
};

/// The local network's settings (content/services/ads.json).
struct LocalAdSettings {
    /// The adapters, in the order initialisation reports them.
    std::vector<LocalAdapter> adapters = {LocalAdapter{}};
    /// Seconds from Load() to the loaded (or failed) event.
    float loadDelaySeconds = 0.5f;
    /// Length of the countdown of one advert, in seconds; at least 0.1.
    float videoSeconds = 5;
    /// With AdBehaviour::CloseEarly, seconds into the countdown at which the player closes it;
    /// below videoSeconds.
    float closeEarlySeconds = 1;
    /// What watching to the end pays.
    AdReward reward = {"coins", 100};
    /// Behaviour at start.
    AdBehaviour behaviour = AdBehaviour::Complete;
};

/// Reads settings from JSON text (what `longshot validate` checks). Throws ContentError naming the
/// field ("adapters[1].status: expected ...") when the text is not JSON or a field is unknown,
/// mistyped or out of range; fields left out keep their built-in values.
LocalAdSettings ReadLocalAdSettings(std::string_view json);
/// Reads settings from JSON text like ReadLocalAdSettings(); `source` names it in messages. Bad text (not
/// JSON, an unknown or mistyped field, a value out of range) writes one log line naming the source and the
/// field, and gives the built-in settings: a bad file never leaves the game without adverts.
LocalAdSettings ParseLocalAdSettings(std::string_view json, std::string_view source);
/// Reads settings from `file`; a missing or unreadable file is treated like bad text.
LocalAdSettings LoadLocalAdSettings(const std::filesystem::path& file);

/// What the local advert screen shows; the window draws it over the game while `showing`.
struct LocalAdScreen {
    /// True while an advert covers the screen.
    bool showing = false;
    /// Unscaled seconds until the reward is earned and the advert closes by itself.
    float secondsLeft = 0;
    /// The ad unit being shown.
    std::string adUnitId;
};

/// One load asked of the local network, kept for tests.
struct LocalAdLoad {
    /// The ad unit asked for.
    std::string adUnitId;
    /// The request it was loaded with.
    AdRequest request;
    /// True for a rewarded interstitial, false for a rewarded video.
    bool interstitial = false;
};

/// The ad network client played locally. The client must outlive the adverts it made. Nothing happens at the
/// moment of a call: every event and callback is queued and delivered by Update(), which the frame loop calls
/// once a frame with the unscaled frame time, so adverts run on while the game's time is stopped.
class LocalAdClient final : public AdClient {
  public:
    /// A client with `settings` and their behaviour.
    explicit LocalAdClient(LocalAdSettings settings = {});

    /// Sets how later loads, shows and initialisations behave; an advert already on screen keeps
    /// the behaviour it was shown with.
    void SetBehaviour(AdBehaviour behaviour) { behaviour_ = behaviour; }
    /// The behaviour in force.
    AdBehaviour behaviour() const { return behaviour_; }
    /// The settings in use.
    const LocalAdSettings& settings() const { return settings_; }

    /// The advert screen as it is now.
    const LocalAdScreen& screen() const { return screen_; }
    /// The player closes the advert on screen before its end (no reward); does nothing when none is
    /// showing. Its closed event arrives at the next Update().
    void CloseScreen();
    /// Runs the countdown and delivers due events; the frame loop calls it once a frame.
    void Update(float unscaledDeltaSeconds);

    /// Every load asked for since the client was made, oldest first.
    const std::vector<LocalAdLoad>& loads() const { return loads_; }
    /// The configuration last given to SetRequestConfiguration().
    const AdRequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
    /// The value last given to SetAppPauseOnBackground().
    bool appPauseOnBackground() const { return appPauseOnBackground_; }

    void SetAppPauseOnBackground(bool pause) override { appPauseOnBackground_ = pause; }
    void SetRequestConfiguration(AdRequestConfiguration configuration) override;
    void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
    void RunInFrameLoop(std::function<void()> action) override { queue_.Post(std::move(action)); }
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId) override;
    void LoadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request,
                                    RewardedInterstitialLoadCallback onLoaded) override;

  private:
    class Video;
    class Interstitial;

    // The callbacks of whatever advert is on screen.
    struct Presentation {
        std::string adUnitId;
        std::function<void()> opened;
        std::function<void()> earned;
        std::function<void()> closed;
    };

    // Loads: after the load delay, `onLoaded` or `onFailed` (not ready or no unit id).
    void QueueLoad(LocalAdLoad load, std::function<void()> onLoaded,
                   std::function<void(const AdError&)> onFailed);
    // Shows: the presentation starts at the next Update(), or `onFailed` gets the reason then.
    void QueueShow(Presentation presentation, std::function<void(const AdError&)> onFailed);
    void EndPresentation(bool earned);

    LocalAdSettings settings_;
    AdBehaviour behaviour_ = AdBehaviour::Complete;
    FrameActionQueue queue_;
    LocalAdScreen screen_;
    Presentation presentation_;
    bool presentationPending_ = false;
    bool closesEarly_ = false;
    float shownSeconds_ = 0;
    std::vector<LocalAdLoad> loads_;
    AdRequestConfiguration requestConfiguration_;
    bool appPauseOnBackground_ = false;
};

}  // namespace ls

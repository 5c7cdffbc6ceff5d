/*
 * Plays an ad network inside the process. JSON settings are validated into a plain struct, and a
 * client turns each load and show into actions queued for a later frame. The adverts it makes
 * refer back to it and hand it callbacks bound to their own handlers, while one queue and one
 * presentation slot serve them all, so a single advert is on screen at a time. Update() moves the
 * countdown on and then drains the queue, and that drain is where handlers get called. Strict
 * reading throws at the first bad field; the lenient entry points log the problem and fall back to
 * the built-in settings.
 */
#include "engine/services/local_ads.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/content_error.h"
#include "engine/core/content_json.h"
#include "engine/core/log.h"

namespace ls {
namespace {

using nlohmann::json;

// Both name lookups use this table, so a new behaviour needs an entry here and a larger array
// size. The error text in ReadSettings() spells the names out separately and has to be kept in
// step.
constexpr std::array<std::pair<AdBehaviour, std::string_view>, 4> kBehaviourNames = {{
    {AdBehaviour::Complete, "complete"},
    {AdBehaviour::CloseEarly, "close-early"},
    {AdBehaviour::NotReady, "not-ready"},
    {AdBehaviour::FailShow, "fail-show"},
}};

// Calls a handler through a copy, so that a handler which replaces itself stays alive while it runs.
template <class Handler, class... Args>
void Raise(const Handler& handler, const Args&... args) {
    if (!handler) return;
    Handler copy = handler;
    copy(args...);
}

// A field of ads.json that cannot be used; `field` is its path, e.g. "adapters[1].latencySeconds".
ContentError SettingsError(const std::string& field, const std::string& problem) {
    return ContentError(field + ": " + problem);
}

// Joins a parent path and a key: "adapters[1]" and "status" give "adapters[1].status". An empty
// path stands for the top level and adds no dot.
std::string FieldPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Rejects unknown keys, so that a misspelt field is reported instead of silently leaving its
// default in force. It also establishes that the value is an object, which is why callers run it
// before they look up fields.
void CheckKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) throw SettingsError(path.empty() ? "(top)" : path, "expected an object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw SettingsError(FieldPath(path, key), "unknown field");
        }
    }
}

// Reads a number ≥ `minimum` into `out` when the field is present.
template <class Number>
void ReadNumber(const json& object, const std::string& path, std::string_view key, double minimum,
                Number& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number()) throw SettingsError(FieldPath(path, key), "expected a number");
    // Both bounds are compared as double, before narrowing, and `out` is written only once they
    // pass, so a throw leaves it unchanged.
    const double value = it->get<double>();
    if (value < minimum) {
        throw SettingsError(FieldPath(path, key),
                            fmt::format("expected at least {}, found {}", minimum, value));
    }
    // Larger than the field can hold would be undefined when converted.
    const double maximum = static_cast<double>(std::numeric_limits<Number>::max());
    if (value > maximum)
        throw SettingsError(FieldPath(path, key),
                            fmt::format("expected at most {}, found {}", maximum, value));
    out = static_cast<Number>(value);
}

// An absent field leaves `out` alone, which is how callers supply defaults. An empty string is
// refused just like a value of the wrong type.
void ReadText(const json& object, const std::string& path, std::string_view key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        throw SettingsError(FieldPath(path, key), "expected a non-empty string");
    }
    out = it->get<std::string>();
}

LocalAdapter ReadAdapter(const json& object, const std::string& path) {
    CheckKeys(object, path, {"name", "status", "latencySeconds"});
    LocalAdapter adapter;
    ReadText(object, path, "name", adapter.name);
    // Seeded with the default, so an absent field goes through the same test as a written one.
    std::string status = "ready";
    ReadText(object, path, "status", status);
    if (status != "ready" && status != "not-ready") {
        throw SettingsError(FieldPath(path, "status"),
                            "expected \"ready\" or \"not-ready\", found \"" + status + "\"");
    }
    adapter.state = status == "ready" ? AdapterState::Ready : AdapterState::NotReady;
    ReadNumber(object, path, "latencySeconds", 0, adapter.latencySeconds);
    return adapter;
}

LocalAdSettings ReadSettings(const json& root) {
    CheckKeys(root, "",
              {"adapters", "loadDelaySeconds", "videoSeconds", "closeEarlySeconds", "reward", "behaviour"});
    LocalAdSettings settings;
    if (const auto it = root.find("adapters"); it != root.end()) {
        if (!it->is_array()) throw SettingsError("adapters", "expected an array");
        // The file's list replaces the built-in adapter rather than adding to it, so an empty
        // array leaves no adapters at all.
        settings.adapters.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            settings.adapters.push_back(ReadAdapter((*it)[i], fmt::format("adapters[{}]", i)));
        }
    }
    ReadNumber(root, "", "loadDelaySeconds", 0, settings.loadDelaySeconds);
    ReadNumber(root, "", "videoSeconds", 0.1, settings.videoSeconds);
    ReadNumber(root, "", "closeEarlySeconds", 0, settings.closeEarlySeconds);
    // Checked once both fields are read, because either may have kept its default: a file that
    // only sets videoSeconds to 0.8 is rejected, as closeEarlySeconds is still 1. Without this
    // rule the countdown could run out first and pay a reward for an advert meant to close early.
    if (settings.closeEarlySeconds >= settings.videoSeconds) {
        throw SettingsError("closeEarlySeconds",
                            fmt::format("expected less than videoSeconds ({}), found {}",
                                        settings.videoSeconds, settings.closeEarlySeconds));
    }
    // Each part of the reward is optional by itself: {"amount": 5} pays 5 of the built-in type
    // "coins".
    if (const auto it = root.find("reward"); it != root.end()) {
        CheckKeys(*it, "reward", {"type", "amount"});
        ReadText(*it, "reward", "type", settings.reward.type);
        ReadNumber(*it, "reward", "amount", 0, settings.reward.amount);
    }
    // The default makes a round trip through its name, so an absent field parses back to the
    // built-in behaviour.
    std::string behaviour(AdBehaviourName(settings.behaviour));
    ReadText(root, "", "behaviour", behaviour);
    const auto parsed = ParseAdBehaviour(behaviour);
    if (!parsed) {
        throw SettingsError("behaviour", "expected complete, close-early, not-ready or fail-show, found \"" +
                                             behaviour + "\"");
    }
    settings.behaviour = *parsed;
    return settings;
}

}  // namespace

std::string_view AdBehaviourName(AdBehaviour behaviour) {
    for (const auto& [value, name] : kBehaviourNames) {
        if (value == behaviour) return name;
    }
    // Reached only by a value outside the enumerators, since the table holds all four.
    return "complete";
}

// The match is exact, including case, so "Complete" gives nothing.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view name) {
    for (const auto& [value, known] : kBehaviourNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

LocalAdSettings ReadLocalAdSettings(std::string_view text) {
    return ReadSettings(ParseContentJson(text, ""));
}

LocalAdSettings ParseLocalAdSettings(std::string_view text, std::string_view source) {
    try {
        return ReadLocalAdSettings(text);
    } catch (const ContentError& error) {
        Log("{}: {}; using the built-in ad settings", source, error.what());
    }
    // Returns fresh defaults, not the fields read before the failure: one bad field discards the
    // good ones in the same file too.
    return {};
}

LocalAdSettings LoadLocalAdSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log("{}: cannot be read; using the built-in ad settings", file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLocalAdSettings(text.str(), file.string());
}

// ---------------------------------------------------------------------------------------------------

class LocalAdClient::Video final : public RewardedAd, public std::enable_shared_from_this<Video> {
  public:
    Video(LocalAdClient& client, std::string adUnitId) : client_(client), adUnitId_(std::move(adUnitId)) {}

    const std::string& adUnitId() const override { return adUnitId_; }
    bool IsLoaded() const override { return loaded_; }

    void Load(const AdRequest& request) override {
        // Loading again makes the video unavailable until a load succeeds.
        loaded_ = false;
        // Held weakly, so a pending load does not keep a dropped video alive; its outcome then
        // does nothing. Show() holds the video strongly instead.
        const std::weak_ptr<Video> weak = weak_from_this();
        client_.QueueLoad(
            {adUnitId_, request, false},
            [weak] {
                if (const auto self = weak.lock()) {
                    self->loaded_ = true;
                    Raise(self->onAdLoaded);
                }
            },
            [weak](const AdError& error) {
                if (const auto self = weak.lock()) Raise(self->onAdFailedToLoad, error);
            });
    }

    void Show() override {
        // The callbacks own the video until its closed event has run, even if the game lets go of
        // it meanwhile. shared_from_this() needs an object owned by a shared_ptr, which
        // CreateRewardedAd() provides.
        const auto self = shared_from_this();
        auto failed = [self](const AdError& error) { Raise(self->onAdFailedToShow, error); };
        if (!loaded_) {
            client_.queue_.Post([failed] { failed({kAdErrorNotLoaded, "the advert has not loaded"}); });
            return;
        }
        // Cleared before the attempt, so a show that QueueShow() refuses also uses the video up.
        loaded_ = false;
        const AdReward reward = client_.settings_.reward;
        client_.QueueShow({adUnitId_, [self] { Raise(self->onAdOpening); },
                           [self, reward] { Raise(self->onUserEarnedReward, reward); },
                           [self] { Raise(self->onAdClosed); }},
                          std::move(failed));
    }

  private:
    LocalAdClient& client_;
    std::string adUnitId_;
    bool loaded_ = false;
};

class LocalAdClient::Interstitial final : public RewardedInterstitialAd,
                                          public std::enable_shared_from_this<Interstitial> {
  public:
    Interstitial(LocalAdClient& client, std::string adUnitId)
        : client_(client), adUnitId_(std::move(adUnitId)) {}

    void Show(std::function<void(const AdReward&)> onReward) override {
        const auto self = shared_from_this();
        auto failed = [self](const AdError& error) { Raise(self->onAdFailedToPresent, error); };
        // No loaded flag is needed here, because the object is created only when its load
        // succeeds. The flag is set before the attempt, so a refused show counts as the one use.
        if (shown_) {
            client_.queue_.Post([failed] { failed({kAdErrorNotLoaded, "the advert was shown already"}); });
            return;
        }
        shown_ = true;
        const AdReward reward = client_.settings_.reward;
        client_.QueueShow({adUnitId_, [self] { Raise(self->onAdPresented); },
                           [onReward = std::move(onReward), reward] { Raise(onReward, reward); },
                           [self] { Raise(self->onAdDismissed); }},
                          std::move(failed));
    }

  private:
    LocalAdClient& client_;
    std::string adUnitId_;
    bool shown_ = false;
};

// ---------------------------------------------------------------------------------------------------

LocalAdClient::LocalAdClient(LocalAdSettings settings)
    : settings_(std::move(settings)), behaviour_(settings_.behaviour) {}

void LocalAdClient::SetRequestConfiguration(AdRequestConfiguration configuration) {
    requestConfiguration_ = std::move(configuration);
}

// The status is worked out now and only delivered later, so a SetBehaviour() call in between does
// not change it. With no adapters the delay is 0 and an empty map arrives at the next Update().
void LocalAdClient::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    AdapterStatusMap status;
    float slowest = 0;
    for (const LocalAdapter& adapter : settings_.adapters) {
        const AdapterState state =
            behaviour_ == AdBehaviour::NotReady ? AdapterState::NotReady : adapter.state;
        status.push_back(
            {adapter.name,
             {state, state == AdapterState::Ready ? "Ready" : "Not ready", adapter.latencySeconds}});
        // Adapters that report not ready count as well, so a slow one still holds up completion.
        slowest = std::max(slowest, adapter.latencySeconds);
    }
    queue_.Post(
        [onComplete = std::move(onComplete), status = std::move(status)] { Raise(onComplete, status); },
        slowest);
}

std::shared_ptr<RewardedAd> LocalAdClient::CreateRewardedAd(std::string adUnitId) {
    return std::make_shared<Video>(*this, std::move(adUnitId));
}

void LocalAdClient::LoadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request,
                                               RewardedInterstitialLoadCallback onLoaded) {
    QueueLoad(
        {adUnitId, request, true},
        [this, adUnitId, onLoaded] {
            // The queue belongs to the client, so the captured `this` is valid whenever this
            // action runs. The interstitial is first created here, and it lives on only if the
            // callback keeps its pointer.
            Raise(onLoaded, std::make_shared<Interstitial>(*this, adUnitId), AdError{});
        },
        [onLoaded](const AdError& error) {
            Raise(onLoaded, std::shared_ptr<RewardedInterstitialAd>(), error);
        });
}

// The outcome is chosen at the request, not when the delay ends: switching to NotReady during the
// default 0.5 seconds does not fail a load already queued. A missing ad unit id is tested first
// and so wins over NotReady.
void LocalAdClient::QueueLoad(LocalAdLoad load, std::function<void()> onLoaded,
                              std::function<void(const AdError&)> onFailed) {
    std::function<void()> outcome;
    if (load.adUnitId.empty()) {
        outcome = [onFailed] { onFailed({kAdErrorNoAdUnit, "no ad unit id"}); };
    } else if (behaviour_ == AdBehaviour::NotReady) {
        outcome = [onFailed] { onFailed({kAdErrorNoFill, "no advert available"}); };
    } else {
        outcome = std::move(onLoaded);
    }
    // Failed loads are recorded too. This comes after the checks because it moves `load` away.
    loads_.push_back(std::move(load));
    queue_.Post(std::move(outcome), settings_.loadDelaySeconds);
}

void LocalAdClient::QueueShow(Presentation presentation, std::function<void(const AdError&)> onFailed) {
    // Either flag means the presentation slot is taken. The pending one covers the gap between
    // Show() and the Update() that opens the screen, when a second show would otherwise overwrite
    // the first one's callbacks.
    if (screen_.showing || presentationPending_) {
        queue_.Post([onFailed] { onFailed({kAdErrorAlreadyShowing, "another advert is on screen"}); });
        return;
    }
    if (behaviour_ == AdBehaviour::FailShow) {
        queue_.Post([onFailed] { onFailed({kAdErrorShowFailed, "the advert could not be shown"}); });
        return;
    }
    presentationPending_ = true;
    closesEarly_ = behaviour_ == AdBehaviour::CloseEarly;
    presentation_ = std::move(presentation);
    queue_.Post([this] {
        presentationPending_ = false;
        screen_ = {true, settings_.videoSeconds, presentation_.adUnitId};
        shownSeconds_ = 0;
        // Raised last, when the screen state is complete, because the handler may read screen() or
        // call CloseScreen(). The latter moves `presentation_` away while the handler is running,
        // which the copy made by Raise() survives.
        Raise(presentation_.opened);
    });
}

void LocalAdClient::CloseScreen() {
    if (screen_.showing) EndPresentation(false);
}

// The screen is freed at once but the events are queued, so a new show can be accepted before the
// old advert's closed event has run. That event was posted earlier with no delay, so it still
// precedes the new opening. The queued action owns the old callbacks, and raising both in one
// action keeps the reward ahead of the close.
void LocalAdClient::EndPresentation(bool earned) {
    screen_ = {};
    queue_.Post([presentation = std::move(presentation_), earned] {
        if (earned) Raise(presentation.earned);
        Raise(presentation.closed);
    });
    presentation_ = {};
}

// An advert opens during the drain, after the countdown step, so its time starts with the
// following call: at 0.5 seconds a frame, a 5 second video ends on the tenth Update() after the
// one that opened it.
void LocalAdClient::Update(float unscaledDeltaSeconds) {
    if (screen_.showing) {
        shownSeconds_ += unscaledDeltaSeconds;
        screen_.secondsLeft = std::max(settings_.videoSeconds - shownSeconds_, 0.0f);
        // Tested before the normal end, so one long frame that passes both limits, say 10 seconds
        // against 1 and 5, still closes without a reward.
        if (closesEarly_ && shownSeconds_ >= settings_.closeEarlySeconds) {
            EndPresentation(false);
        } else if (screen_.secondsLeft <= 0) {
            EndPresentation(true);
        }
    }
    // Drained after the countdown, so the events of an advert that ends above are delivered in
    // this same call.
    queue_.Drain(unscaledDeltaSeconds);
}

}  // namespace ls

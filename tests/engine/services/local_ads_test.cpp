/*
 * Drives the local advert client through whole adverts by feeding it frames of a fixed length and
 * comparing the recorded events with exact lists. Load, Show and Initialize ask for something, and
 * the answers arrive as callbacks during later Update calls, so a test must run frames between the
 * steps. Recorder gathers those callbacks in one list, which makes order and absence testable. The
 * tests share settings whose times are whole numbers of frames.
 */
#include "engine/services/local_ads.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ls {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so deadlines fall on frames

// In frames of 0.125 s the adapters take 2 and 4 frames, a load takes 4 and the video 16. The
// early close at 0.5 s falls well inside the 2 s video.
LocalAdSettings TestSettings() {
    LocalAdSettings settings;
    settings.adapters = {{"First", AdapterState::Ready, 0.25f}, {"Second", AdapterState::Ready, 0.5f}};
    settings.loadDelaySeconds = 0.5f;
    settings.videoSeconds = 2;
    settings.closeEarlySeconds = 0.5f;
    settings.reward = {"coins", 100};
    return settings;
}

void RunFor(LocalAdClient& client, float seconds) {
    // RunFor(1) makes 8 updates and RunFor(0.375) makes 3. A time that is no whole number of
    // frames is rounded up to the next one.
    for (float t = 0; t < seconds; t += kFrame) client.Update(kFrame);
}

// Writes every event of the adverts it is attached to into one list.
struct Recorder {
    std::vector<std::string> events;

    // The handlers keep a pointer to this recorder, so it must stay alive and in place for as long
    // as the advert can raise events.
    void Attach(RewardedAd& ad) {
        ad.onAdLoaded = [this] { events.push_back("loaded"); };
        ad.onAdFailedToLoad = [this](const AdError&) { events.push_back("failed to load"); };
        ad.onAdOpening = [this] { events.push_back("opening"); };
        ad.onAdFailedToShow = [this](const AdError&) { events.push_back("failed to show"); };
        ad.onAdClosed = [this] { events.push_back("closed"); };
        ad.onUserEarnedReward = [this](const AdReward& reward) { Earned(reward); };
    }
    // Sets no load or reward handler: this kind reports its load to the callback of the load call
    // and its reward to the callback given to Show.
    void Attach(RewardedInterstitialAd& ad) {
        ad.onAdPresented = [this] { events.push_back("presented"); };
        ad.onAdDismissed = [this] { events.push_back("dismissed"); };
        ad.onAdFailedToPresent = [this](const AdError&) { events.push_back("failed to present"); };
    }
    void Earned(const AdReward& reward) {
        events.push_back(fmt::format("earned {} {}", reward.amount, reward.type));
    }
    // Puts the whole report on one line, so a single event shows every adapter and its state.
    void Initialized(const AdapterStatusMap& status) {
        std::string line = "init";
        for (const auto& [name, adapter] : status) {
            line += fmt::format(" {}:{}", name, adapter.state == AdapterState::Ready ? "ready" : "not ready");
        }
        events.push_back(line);
    }
};

struct BehaviourCase {
    AdBehaviour behaviour;
    std::vector<std::string> video;
    std::vector<std::string> interstitial;
};

// Runs both kinds of advert under each behaviour and compares the complete event lists, so an
// extra event fails as surely as a missing one.
TEST(LocalAdsTest, EveryBehaviourRaisesItsEventsAndNoOthers) {
    const std::string ready = "init First:ready Second:ready";
    const std::vector<BehaviourCase> cases = {
        {AdBehaviour::Complete,
         {ready, "loaded", "opening", "earned 100 coins", "closed"},
         {"loaded", "presented", "earned 100 coins", "dismissed"}},
        {AdBehaviour::CloseEarly,
         {ready, "loaded", "opening", "closed"},
         {"loaded", "presented", "dismissed"}},
        {AdBehaviour::NotReady,
         {"init First:not ready Second:not ready", "failed to load", "failed to show"},
         {"failed to load"}},
        {AdBehaviour::FailShow, {ready, "loaded", "failed to show"}, {"loaded", "failed to present"}},
    };
    for (const BehaviourCase& c : cases) {
        SCOPED_TRACE(AdBehaviourName(c.behaviour));
        LocalAdClient client(TestSettings());
        // Set before Initialize, because NotReady also changes what the adapters report: both are
        // "not ready" although the settings say Ready.
        client.SetBehaviour(c.behaviour);

        Recorder video;
        client.Initialize([&](const AdapterStatusMap& status) { video.Initialized(status); });
        // One second outlasts the slowest adapter's 0.5 s, so the init line is in the list before
        // the load begins.
        RunFor(client, 1);
        const auto ad = client.CreateRewardedAd("video-unit");
        video.Attach(*ad);
        ad->Load({});
        // Taken after Load and before any frame, so the one load event counted below must have
        // come from the frames.
        const std::size_t beforeLoad = video.events.size();
        RunFor(client, 1);
        ad->Show();
        // Taken after Show, so an event raised inside the Show call would break the count on the
        // next line.
        const std::size_t beforeShow = video.events.size();
        EXPECT_EQ(beforeShow, beforeLoad + 1) << "one load event";
        // No time passes, yet the first event of the show arrives: it waits for a frame and not
        // for a delay.
        client.Update(0);
        EXPECT_EQ(video.events.size(), beforeShow + 1) << "the show's first event comes at the next frame";
        // Three seconds outlast the 2 s video, so its closing event is included and nothing may be
        // left on screen.
        RunFor(client, 3);
        EXPECT_EQ(video.events, c.video);
        EXPECT_FALSE(client.screen().showing);

        Recorder interstitial;
        std::shared_ptr<RewardedInterstitialAd> loaded;
        client.LoadRewardedInterstitialAd("interstitial-unit", {},
                                          [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError&) {
                                              // The pointer is tested before the next line moves
                                              // it away; afterwards it would be null in every
                                              // case.
                                              interstitial.events.push_back(ad ? "loaded" : "failed to load");
                                              loaded = std::move(ad);
                                          });
        RunFor(client, 1);
        // With NotReady the load gives no advert, so there is nothing to show and "failed to load"
        // must stay the only event.
        if (loaded) {
            interstitial.Attach(*loaded);
            loaded->Show([&](const AdReward& reward) { interstitial.Earned(reward); });
            RunFor(client, 3);
        }
        EXPECT_EQ(interstitial.events, c.interstitial);
    }
}

// Shows a loaded video and runs the frame in which it opens.
std::shared_ptr<RewardedAd> OpenVideo(LocalAdClient& client, Recorder& recorder) {
    auto ad = client.CreateRewardedAd("video-unit");
    recorder.Attach(*ad);
    ad->Load({});
    // Exactly the load delay: the fourth frame loads the video, so Show comes at the first moment
    // it can succeed.
    RunFor(client, 0.5f);
    ad->Show();
    client.Update(kFrame);
    return ad;
}

// The countdown is driven by the time passed to Update, and the reward comes at its end and not
// before.
TEST(LocalAdsTest, CountdownRunsOnUnscaledFramesAndPaysAtItsEnd) {
    LocalAdClient client(TestSettings());
    Recorder recorder;
    OpenVideo(client, recorder);
    ASSERT_TRUE(client.screen().showing);
    EXPECT_EQ(client.screen().adUnitId, "video-unit");
    // Still the full 2 seconds: the frame that opens the video takes nothing off the countdown.
    EXPECT_FLOAT_EQ(client.screen().secondsLeft, 2);

    // Fifteen frames, 1.875 s, which leaves one frame of 0.125 s and no reward yet.
    RunFor(client, 2 - kFrame);
    EXPECT_TRUE(client.screen().showing);
    EXPECT_FLOAT_EQ(client.screen().secondsLeft, kFrame);
    EXPECT_EQ(recorder.events.back(), "opening");

    // The sixteenth frame ends the countdown, and the reward is raised before the closing event.
    client.Update(kFrame);
    EXPECT_FALSE(client.screen().showing);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "earned 100 coins", "closed"}));
}

TEST(LocalAdsTest, ThePlayerClosingTheVideoEarlyGetsNoReward) {
    LocalAdClient client(TestSettings());
    Recorder recorder;
    OpenVideo(client, recorder);
    RunFor(client, 1);
    // Closed after 1 of the 2 seconds, and the screen is free at once, without another frame.
    client.CloseScreen();
    EXPECT_FALSE(client.screen().showing);
    // Runs past the moment at which the video would have paid, to show that the countdown ended
    // with the screen.
    RunFor(client, 3);
    client.CloseScreen();  // nothing on screen: nothing happens
    RunFor(client, 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

// The game replaces its video with a fresh request while the old one is still on screen; the old one's
// reward must still arrive.
TEST(LocalAdsTest, AVideoDroppedByTheGameWhileOnScreenStillReportsItsReward) {
    LocalAdClient client(TestSettings());
    Recorder recorder;
    std::shared_ptr<RewardedAd> ad = OpenVideo(client, recorder);
    // Releases the game's reference to the video on screen, so that video and its handlers must be
    // kept alive elsewhere until it closes. The new one has no recorder, so the events below
    // belong to the old one.
    ad = client.CreateRewardedAd("video-unit");
    RunFor(client, 3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "earned 100 coins", "closed"}));
}

// The opposite of a video dropped on screen: one released before its load delay has passed must
// not call its handlers any more.
TEST(LocalAdsTest, AVideoDroppedWhileLoadingReportsNothing) {
    LocalAdClient client(TestSettings());
    Recorder recorder;
    auto ad = client.CreateRewardedAd("video-unit");
    recorder.Attach(*ad);
    ad->Load({});
    ad.reset();
    RunFor(client, 1);
    EXPECT_TRUE(recorder.events.empty());
}

// Covers three refused shows: before loading, while another video is on screen, and a second time
// after the video has played.
TEST(LocalAdsTest, AVideoShowsOnceAfterItLoadedAndOneAtATime) {
    LocalAdClient client(TestSettings());
    Recorder first;
    Recorder second;
    auto early = client.CreateRewardedAd("video-unit");
    first.Attach(*early);
    early->Show();  // not loaded yet
    RunFor(client, kFrame);
    EXPECT_EQ(first.events, (std::vector<std::string>{"failed to show"}));

    first.events.clear();
    auto shown = OpenVideo(client, first);
    auto other = client.CreateRewardedAd("video-unit");
    second.Attach(*other);
    other->Load({});
    RunFor(client, 0.5f);
    // The first video is 0.5 s into its 2 s here, so this one is refused although it has loaded.
    other->Show();  // the first is still on screen
    // Gives the refusal its frame and lets the first video reach its end, so the next Show meets a
    // video that has been used and not one still running.
    RunFor(client, 3);
    shown->Show();  // used up
    RunFor(client, kFrame);
    EXPECT_EQ(first.events, (std::vector<std::string>{"loaded", "opening", "earned 100 coins", "closed",
                                                      "failed to show"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"loaded", "failed to show"}));
}

// The first adapter has started after 0.25 s, but the single report waits for the second at 0.5 s.
// An adapter that ends up not ready is waited for as well.
TEST(LocalAdsTest, InitialisationReportsAdaptersInOrderOnceTheSlowestHasStarted) {
    LocalAdSettings settings = TestSettings();
    settings.adapters[1].state = AdapterState::NotReady;
    LocalAdClient client(settings);
    Recorder recorder;
    client.Initialize([&](const AdapterStatusMap& status) { recorder.Initialized(status); });
    // Three frames, 0.375 s: past the first adapter and one frame short of the second.
    RunFor(client, 0.5f - kFrame);
    EXPECT_TRUE(recorder.events.empty());
    client.Update(kFrame);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"init First:ready Second:not ready"}));
}

TEST(LocalAdsTest, RunInFrameLoopNeverRunsAtOnce) {
    LocalAdClient client(TestSettings());
    int runs = 0;
    client.RunInFrameLoop([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // A frame without any time is enough, since the action carries no delay.
    client.Update(0);
    EXPECT_EQ(runs, 1);
}

// The request is recorded even though the load fails, so its keywords can still be read
// afterwards.
TEST(LocalAdsTest, LoadsAreKeptAndOneWithoutAnAdUnitFails) {
    LocalAdClient client(TestSettings());
    Recorder recorder;
    auto ad = client.CreateRewardedAd("");
    recorder.Attach(*ad);
    ad->Load({{"sniper"}});
    RunFor(client, 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"failed to load"}));
    ASSERT_EQ(client.loads().size(), 1u);
    EXPECT_EQ(client.loads()[0].request.keywords, (std::vector<std::string>{"sniper"}));
}

}  // namespace
}  // namespace ls

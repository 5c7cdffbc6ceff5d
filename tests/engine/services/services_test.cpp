#include "engine/services/services.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"

namespace ls {
namespace {

// Rewards are paid on screens where the game's time stands still, so the advert must run on
// unscaled frames of the application's own loop.
TEST(ServicesTest, AdvertsPlayOutInTheFrameLoopWhileGameTimeIsStopped) {
    Application app;
    Services& services = app.GetSubsystem<Services>();
    ASSERT_NE(services.localAds(), nullptr);
    Time::SetTimeScale(0);

    bool earned = false;
    bool closed = false;
    const auto ad = services.ads().CreateRewardedAd("video-unit");
    ad->onAdLoaded = [&] { ad->Show(); };
    ad->onUserEarnedReward = [&](const AdReward&) { earned = true; };
    ad->onAdClosed = [&] { closed = true; };
    ad->Load({});

    const LocalAdSettings& settings = services.localAds()->settings();
    const int frames =
        static_cast<int>((settings.loadDelaySeconds + settings.videoSeconds) * Time::TargetFrameRate());
    app.RunFrames(frames / 2);
    EXPECT_TRUE(services.localAds()->screen().showing);
    app.RunFrames(frames / 2 + 5);
    EXPECT_TRUE(earned);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(services.localAds()->screen().showing);
}

}  // namespace
}  // namespace ls

#pragma once
// The game's outside services for one application: the ad network client and the analytics service.
// Reach them with `Application::Current().GetSubsystem<Services>()`.

#include <memory>

#include "engine/core/subsystem.h"
#include "engine/services/ad_client.h"
#include "engine/services/analytics.h"
#include "engine/services/local_ads.h"
#include "engine/services/local_analytics.h"

namespace ls {

/// Where the local ad network's settings live, relative to content/.
inline constexpr std::string_view kAdSettingsPath = "services/ads.json";

/// The application's ad client and analytics service. A fresh one has the local ad network with its
/// built-in settings and analytics kept in memory; the game installs the configured ones at start-up,
/// before any advert is made (adverts belong to the client that made them).
class Services final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Services; }
    /// The local ad network with built-in settings and analytics kept in memory only.
    Services();

    /// The ad network client.
    AdClient& ads() { return *ads_; }
    /// The analytics service.
    AnalyticsService& analytics() { return *analytics_; }
    /// The ad client when it is the local one (tests and scenarios steer it), else null.
    LocalAdClient* localAds() { return localAds_; }
    /// The analytics service when it is the local one (tests and scenarios read it), else null.
    LocalAnalytics* localAnalytics() { return localAnalytics_; }

    /// Replaces the ad client.
    void SetAdClient(std::unique_ptr<AdClient> client);
    /// Replaces the analytics service.
    void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);

    /// Runs the local ad network's countdown and queued events with the unscaled frame time.
    void OnInput() override;

  private:
    std::unique_ptr<AdClient> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    LocalAdClient* localAds_ = nullptr;
    LocalAnalytics* localAnalytics_ = nullptr;
};

}  // namespace ls

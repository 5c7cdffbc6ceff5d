/*
 * Starts with local services and keeps a typed pointer beside each owner, null when the
 * replacement is of another kind.
 */
#include "engine/services/services.h"

#include "engine/core/time.h"

namespace ls {

Services::Services() {
    SetAdClient(std::make_unique<LocalAdClient>());
    SetAnalytics(std::make_unique<LocalAnalytics>());
}

void Services::SetAdClient(std::unique_ptr<AdClient> client) {
    ads_ = std::move(client);
    // Must follow every swap: the old pointer dangles once the previous client is destroyed.
    localAds_ = dynamic_cast<LocalAdClient*>(ads_.get());
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    analytics_ = std::move(analytics);
    localAnalytics_ = dynamic_cast<LocalAnalytics*>(analytics_.get());
}

void Services::OnInput() {
    if (localAds_) localAds_->Update(Time::UnscaledDeltaTime());
}

}  // namespace ls

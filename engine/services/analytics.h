#pragma once
// The analytics service: named custom events with a dictionary of parameters (mission starts,
// completions and failures with their level). The desktop build keeps them locally (local_analytics.h).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace ls {

/// One parameter value of an analytics event.
using AnalyticsValue = std::variant<std::int32_t, float, std::string>;

/// Parameter name → value; sorted by name, so every sink writes them in one order.
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

/// Where custom events go.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    /// Sends one custom event. An empty name is sent as it is.
    virtual void SendCustomEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

/// The value as text: an int in decimal, a float in its shortest exact form ("2.5"), a string as it is.
std::string AnalyticsValueText(const AnalyticsValue& value);

/// True when `text` stands for `value`: the same string, the same int, or text that reads as the
/// same float ("2.5" and "2.50" both match 2.5f). Scenarios compare values this way.
bool AnalyticsValueMatches(const AnalyticsValue& value, std::string_view text);

}  // namespace ls

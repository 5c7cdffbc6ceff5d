#pragma once
// Forwards the game's named events, with their parameters, to the analytics service. It lives from the
// first scene that holds it to the end of the application; the forwarder of a later scene removes
// itself, so one exists however many scenes were loaded.

#include <string>

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/services/analytics.h"

namespace game {

class AnalyticsScript : public ls::Component {
  public:
    /// The one alive: the first created.
    static inline ls::AppStatic<ls::Handle<AnalyticsScript>> instance;

    void AddCustomEvent(const std::string& name, const ls::AnalyticsParameters& parameters);

    void OnCreate();
};

/// The moment of an attempt that the mission events report.
enum class LevelMoment { Start, Complete, Fail };

/// Sends the event of `moment` for the stored mode ("level_start", "level_complete_2",
/// "level_fail_3", ...) with "level_index" as the decimal text of the stored level + 1; nothing for a
/// mode other than 1, 2 or 100, or without a forwarder.
void SendLevelEvent(LevelMoment moment);

}  // namespace game

/*
 * Turns the moments of a mission into named analytics events, sent through one forwarder that
 * outlives its scene. SendLevelEvent builds the name from the stored story and sends nothing until
 * OnCreate has set `instance`.
 */
#include "game/flow/analytics_script.h"

#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/services/services.h"
#include "game/stories/story.h"

namespace game {

void AnalyticsScript::OnCreate() {
    // A duplicate returns before `instance` is written, so the handle keeps pointing at the first.
    if (AnalyticsScript* first = instance->Get(); first && first != this) {
        ls::Destroy(&gameObject());
        return;
    }
    instance = ls::Handle<AnalyticsScript>(this);
    transform().root().gameObject().SetSurvivesSceneChange(true);
}

void AnalyticsScript::AddCustomEvent(const std::string& name, const ls::AnalyticsParameters& parameters) {
    ls::Application::Current().GetSubsystem<ls::Services>().analytics().SendCustomEvent(name, parameters);
}

void SendLevelEvent(LevelMoment moment) {
    AnalyticsScript* forwarder = AnalyticsScript::instance->Get();
    if (!forwarder) return;
    if (Story::Number() == 0) return;
    const int32_t index = Story::Level();
    const std::string suffix = Story::IsSurvival() ? "_3" : Story::Number() == 2 ? "_2" : "";
    const char* base = moment == LevelMoment::Start      ? "level_start"
                       : moment == LevelMoment::Complete ? "level_complete"
                                                         : "level_fail";
    // Widened before adding, so the largest 32-bit index cannot overflow; index 0 is sent as "1".
    forwarder->AddCustomEvent(base + suffix, {{"level_index", std::to_string(int64_t{index} + 1)}});
}

}  // namespace game

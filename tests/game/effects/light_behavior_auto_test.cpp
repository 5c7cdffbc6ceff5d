// The curve-driven light follows its curve over each period and starts it again.

#include "game/effects/light_behavior_auto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/time.h"

namespace game {
namespace {

// Rises in a straight line from 0 to 10 over the curve's time 0..1, held at 10 after.
ls::AnimationCurve Ramp() { return ls::AnimationCurve::Linear(0, 0, 1, 10); }

// Recognises a restart by the intensity falling. With these scales, one second into a period reads
// the curve at 1 / 2 = 0.5, which gives 5, and 5 / 5 is an intensity of 1.
TEST(LightBehaviorAuto, FollowsTheCurveAndRestartsAfterEachPeriod) {
    ls::Application app;
    ls::Time::SetTargetFrameRate(20);
    ls::GameObject* lamp = ls::GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<ls::Light>();
    auto* behaviour = lamp->AddComponent<LightBehaviorAuto>();
    behaviour->LightCurve = Ramp();
    behaviour->GraphScaleX = 2;  // seconds
    behaviour->GraphScaleY = 5;  // so the intensity reads the seconds into the period

    float start = 0, peak = 0;
    int restarts = 0;
    float previous = 0;
    while (ls::Time::GameTime() < 7.0f) {
        app.RunFrame();
        const float now = ls::Time::GameTime();
        if (light->intensity < previous) {
            ++restarts;
            EXPECT_NEAR(previous, 2.0f, 1e-3f) << "a period ends at GraphScaleX";
            // The intensity equals the seconds into the period, so subtracting it from the time
            // gives the moment the new period began, even between two frames.
            start = now - light->intensity;
        }
        EXPECT_NEAR(light->intensity, std::min(now - start, 2.0f), 1e-3f) << "at " << now;
        peak = std::max(peak, light->intensity);
        previous = light->intensity;
    }
    // Periods of 2 s end near 2, 4 and 6 s within the 7 s run.
    EXPECT_EQ(restarts, 3);
    EXPECT_LE(peak, 2.0f + 1e-3f);
}

TEST(LightBehaviorAuto, ReactivationStartsTheCurveAgain) {
    ls::Application app;
    ls::Time::SetTargetFrameRate(20);
    ls::GameObject* lamp = ls::GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<ls::Light>();
    auto* behaviour = lamp->AddComponent<LightBehaviorAuto>();
    behaviour->LightCurve = Ramp();
    behaviour->GraphScaleX = 4;
    behaviour->GraphScaleY = 5;
    app.RunFrames(40);
    // 40 frames at 20 a second are 2 s, half of the period of 4: the curve gives 5, divided by 5.
    EXPECT_NEAR(light->intensity, 1.0f, 1e-3f);
    lamp->SetActive(false);
    lamp->SetActive(true);
    app.RunFrames(2);
    // Two frames are 0.1 s: 0.1 / 4 * 10 / 5 = 0.05. Without a restart the value would have gone
    // on to about 1.05.
    EXPECT_NEAR(light->intensity, 0.05f, 1e-3f);
}

TEST(LightBehaviorAuto, LeavesTheLightAloneWithAZeroScale) {
    // Both scales act as divisors, so each is set to zero in turn while the other stays at 1.
    for (const auto& [x, y] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}}) {
        ls::Application app;
        ls::GameObject* lamp = ls::GameObject::Create("Lamp");
        auto* light = lamp->AddComponent<ls::Light>();
        // Set beforehand and compared exactly, so that any write by the component shows.
        light->intensity = 0.7f;
        auto* behaviour = lamp->AddComponent<LightBehaviorAuto>();
        behaviour->LightCurve = Ramp();
        behaviour->GraphScaleX = x;
        behaviour->GraphScaleY = y;
        app.RunFrames(10);
        EXPECT_EQ(light->intensity, 0.7f) << "GraphScaleX " << x << ", GraphScaleY " << y;
    }
}

}  // namespace
}  // namespace game

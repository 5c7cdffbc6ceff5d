// Frame time, the time scale and the number of physics steps each frame runs.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

class FixedCounter : public Component {
public:
    int steps = 0;
    float stepSeen = 0;
    void OnFixedUpdate() {
        ++steps;
        stepSeen = Time::DeltaTime();
    }
};

TEST(TimeTest, PhysicsStepsPerFrameFollowScaledTime) {
    struct Case {
        int fps;
        float timeScale;
        float fixedStep;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {50, 1.0f, 0.02f, 10, 10},     // one step a frame
        {60, 1.0f, 0.02f, 60, 50},     // 1 s of frames, 50 steps
        {30, 1.0f, 0.02f, 30, 50},     // some frames run two
        {60, 0.0f, 0.02f, 60, 0},      // frozen: none
        {60, 0.5f, 0.02f, 60, 25},     // slow motion
        {60, 2.0f, 0.02f, 60, 100},    // fast
        {60, 1.0f, 0.01f, 60, 100},    // a written step
        {60, 0.005f, 0.02f, 240, 1},   // the final shot's crawl: 4 s real, 0.02 s scaled
        {2, 1.0f, 0.02f, 2, 33},       // a 0.5 s frame counts only 1/3 s (the cap)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, scale " << c.timeScale << ", step " << c.fixedStep);
        Application fresh;
        Time::SetTargetFrameRate(c.fps);
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        auto* counter = GameObject::Create("C")->AddComponent<FixedCounter>();
        // OnStart comes first in a frame, so the first frame's steps count too.
        fresh.RunFrames(c.frames);
        EXPECT_EQ(counter->steps, c.expectedSteps);
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter->stepSeen, c.fixedStep);
        }
    }
}

TEST(TimeTest, ClocksAdvanceAsTheyShould) {
    Application app;
    Time::SetTargetFrameRate(50);
    app.RunFrames(10);
    Time::SetTimeScale(0.5f);
    app.RunFrames(10);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::GameTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 0.4f, 1e-5f);
    EXPECT_NEAR(Time::RealTime(), 0.4f, 1e-5f);
    EXPECT_EQ(Time::FrameCount(), 20);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "a negative scale is 0";
}

}  // namespace
}  // namespace ls::test

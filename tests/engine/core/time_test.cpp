// Frame time, the time scale and the number of physics steps each frame runs.

#include <gtest/gtest.h>

#include <vector>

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
        {50, 1.0f, 0.02f, 10, 10},    // one step a frame
        {60, 1.0f, 0.02f, 60, 50},    // 1 s of frames, 50 steps
        {30, 1.0f, 0.02f, 30, 50},    // some frames run two
        {60, 0.0f, 0.02f, 60, 0},     // frozen: none
        {60, 0.5f, 0.02f, 60, 25},    // slow motion
        {60, 2.0f, 0.02f, 60, 100},   // fast
        {60, 1.0f, 0.01f, 60, 100},   // a written step
        {60, 0.005f, 0.02f, 240, 1},  // the final shot's crawl: 4 s real, 0.02 s scaled
        {2, 1.0f, 0.02f, 2, 33},      // a 0.5 s frame counts only 1/3 s (the cap)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fps << " fps, scale " << c.timeScale << ", step " << c.fixedStep);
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

// --- A change of the time scale takes effect within the frame ----------------------------------------

/// Adds up the scaled frame time its OnUpdate reads, as a countdown does.
class FrameTimeReader : public Component {
  public:
    double seen = 0;
    void OnUpdate() { seen += Time::DeltaTime(); }
};

/// Notes the clock inside every physics step, and may change the scale in a chosen step.
class StepClockReader : public Component {
  public:
    std::vector<float> gameTimes;
    std::vector<float> fixedTimes;
    int setScaleInStep = -1;
    float scaleToSet = 1;
    void OnFixedUpdate() {
        gameTimes.push_back(Time::GameTime());
        fixedTimes.push_back(Time::FixedTime());
        if (static_cast<int>(gameTimes.size()) == setScaleInStep) Time::SetTimeScale(scaleToSet);
    }
};

class TimeScaleTest : public CoreTest {};

TEST_F(TimeScaleTest, ScaleSetInTheInputStageGovernsThatFramesDeltaTime) {
    // A paused level whose play button is clicked: the click runs in the input stage of a frame, and
    // the countdown's OnUpdate in that very frame counts a whole frame of play.
    Time::SetTargetFrameRate(30);
    Time::SetTimeScale(0);
    auto* reader = GameObject::Create("Countdown")->AddComponent<FrameTimeReader>();
    app.RunFrames(3);
    EXPECT_EQ(reader->seen, 0.0);
    const float before = Time::GameTime();
    app.RunNextFrame([] { Time::SetTimeScale(1); });
    app.RunFrame();
    EXPECT_NEAR(reader->seen, 1.0 / 30, 1e-6) << "59 s minus this is 58.97: the timer reads 00:58";
    EXPECT_NEAR(Time::GameTime() - before, 1.0f / 30, 1e-5f);
    app.RunFrames(29);
    EXPECT_NEAR(reader->seen, 1.0, 1e-5) << "one second of play after the click";
}

TEST(TimeScaleCases, ScaleSetInsideAPhysicsStepGovernsTheRestOfTheFrame) {
    // 10 frames a second: a frame holds five 0.02 s steps. The first step of the frame slows the game
    // to 0.2 (an impact camera set from a hit): the 0.08 s left of the frame are 0.016 s of game time,
    // short of another step.
    struct Case {
        int stepThatSets;
        float scale;
        int stepsInFrame;
        float frameDelta;
    };
    const Case cases[] = {
        {1, 0.2f, 1, 0.02f + 0.08f * 0.2f},
        {2, 0.5f, 3, 0.04f + 0.06f * 0.5f},  // 0.03 s left after the second step: one more step
        {3, 0.0f, 3, 0.06f},                 // frozen: no further step, the frame ends where step 3 did
        {5, 0.1f, 5, 0.1f},                  // the last step: nothing of the frame is left to slow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " set in step " << c.stepThatSets);
        Application fresh;
        Time::SetTargetFrameRate(10);
        auto* steps = GameObject::Create("Camera")->AddComponent<StepClockReader>();
        auto* frame = GameObject::Create("Timer")->AddComponent<FrameTimeReader>();
        steps->setScaleInStep = c.stepThatSets;
        steps->scaleToSet = c.scale;
        fresh.RunFrame();
        EXPECT_EQ(static_cast<int>(steps->gameTimes.size()), c.stepsInFrame);
        EXPECT_NEAR(frame->seen, c.frameDelta, 1e-6);
        EXPECT_NEAR(Time::GameTime(), c.frameDelta, 1e-6f);
    }
}

TEST_F(TimeScaleTest, InsideAStepTheClockIsTheStepsOwn) {
    Time::SetTargetFrameRate(10);
    auto* steps = GameObject::Create("Stepper")->AddComponent<StepClockReader>();
    app.RunFrames(2);
    ASSERT_EQ(steps->gameTimes.size(), 10u);
    for (std::size_t i = 0; i < steps->gameTimes.size(); ++i) {
        EXPECT_NEAR(steps->gameTimes[i], 0.02f * static_cast<float>(i + 1), 1e-6f) << "step " << i;
        EXPECT_EQ(steps->fixedTimes[i], steps->gameTimes[i]);
    }
    EXPECT_NEAR(Time::GameTime(), 0.2f, 1e-6f);
    EXPECT_NEAR(Time::FixedTime(), 0.2f, 1e-6f) << "outside the steps: the last step's time";
}

TEST(TimeScaleCases, DelayedCallsAndWaitsFollowAScaleSetEarlierInTheFrame) {
    // 50 frames a second; a call and a wait both due at 0.1 s, in the fifth frame. In that frame's input
    // stage the scale changes: frozen, nothing falls due; doubled, they come in the fourth.
    struct Case {
        int frameThatSets;
        float scale;
        int frameDue;  // 0: not within 10 frames
    };
    const Case cases[] = {{5, 0.0f, 0}, {4, 2.0f, 4}, {5, 1.0f, 5}, {3, 0.5f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " from frame " << c.frameThatSets);
        Application fresh;
        RegisterComponent<Recorder>("Recorder");
        Time::SetTargetFrameRate(50);
        auto* recorder = GameObject::Create("R")->AddComponent<Recorder>();
        recorder->Invoke("Tick", 0.1f);
        int woke = 0;
        int tickedIn = 0;
        struct Waiter : Component {};
        auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
        waiter->StartSequence([](int& flag) -> Sequence {
            co_await WaitSeconds(0.1f);
            flag = static_cast<int>(Time::FrameCount());
        }(woke));
        for (int frame = 1; frame <= 10; ++frame) {
            if (frame == c.frameThatSets) fresh.RunNextFrame([&] { Time::SetTimeScale(c.scale); });
            fresh.RunFrame();
            if (recorder->ticks == 1 && tickedIn == 0) tickedIn = frame;
        }
        EXPECT_EQ(tickedIn, c.frameDue);
        EXPECT_EQ(woke, c.frameDue);
    }
}

TEST_F(TimeScaleTest, StepFractionClimbsBetweenTheStepsOfSlowMotion) {
    // At 0.05 of normal speed and 50 frames a second a 0.02 s step comes every 20 frames.
    Time::SetTargetFrameRate(50);
    Time::SetTimeScale(0.05f);
    auto* steps = GameObject::Create("Stepper")->AddComponent<StepClockReader>();
    std::vector<float> fractions;
    for (int frame = 0; frame < 40; ++frame) {
        app.RunFrame();
        fractions.push_back(Time::StepFraction());
    }
    ASSERT_EQ(steps->gameTimes.size(), 2u);
    for (int frame = 0; frame < 40; ++frame)
        EXPECT_NEAR(fractions[frame], static_cast<float>((frame + 1) % 20) / 20.0f, 1e-4f)
            << "frame " << frame;
}

}  // namespace
}  // namespace ls::test

// Delayed calls by name and timed sequences, checked at the frames just before and after each deadline.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

// 50 frames per second: one frame is exactly one physics step of 0.02 s.
class SchedulerTest : public CoreTest {
  protected:
    SchedulerTest() {
        // Must come before the tests run frames: their frame counts all rest on 0.02 s a frame,
        // for example 0.1 s = 5 frames.
        Time::SetTargetFrameRate(50);
        object = GameObject::Create("A");
        recorder = MakeRecorder("a", object);
    }
    // Both pointers dangle once a test has destroyed the object and run a frame; checks after that
    // need a Handle.
    GameObject* object;
    Recorder* recorder;
};

TEST_F(SchedulerTest, InvokeFiresOnceAtItsDeadline) {
    // Four frames reach 0.08 s, short of the deadline, and the fifth reaches 0.1 s. The 20 frames
    // after it would show a call that repeats.
    recorder->Invoke("Tick", 0.1f);
    EXPECT_TRUE(recorder->IsInvoking("Tick"));
    app.RunFrames(4);
    EXPECT_EQ(recorder->ticks, 0);
    app.RunFrame();
    EXPECT_EQ(recorder->ticks, 1);
    EXPECT_FALSE(recorder->IsInvoking("Tick"));
    app.RunFrames(20);
    EXPECT_EQ(recorder->ticks, 1);
}

TEST_F(SchedulerTest, RepeatingCallsUntilCancelledByName) {
    // The first number is the delay to the first call, the second the gap between calls: 0.1, 0.3,
    // 0.5 s and so on.
    recorder->InvokeRepeating("Tick", 0.1f, 0.2f);
    app.RunFrames(5);
    EXPECT_EQ(recorder->ticks, 1);
    app.RunFrames(20);  // on to 0.5 s: calls at 0.3 and 0.5
    EXPECT_EQ(recorder->ticks, 3);
    recorder->CancelInvoke("Tick");
    // Without a name it asks about calls of any name.
    EXPECT_FALSE(recorder->IsInvoking());
    app.RunFrames(50);
    EXPECT_EQ(recorder->ticks, 3);
}

// The cancel arrives while the scheduler is making that very call, so it must not queue the next
// one on return. Nine more frames, each with a call due, would show it.
TEST_F(SchedulerTest, RepeatingCallCancelledFromInsideItsOwnCall) {
    recorder->actIn = "Tick";
    recorder->action = [](Recorder& self) { self.CancelInvoke("Tick"); };
    recorder->InvokeRepeating("Tick", 0.02f, 0.02f);
    app.RunFrames(10);
    EXPECT_EQ(recorder->ticks, 1);
}

TEST_F(SchedulerTest, DelayedCallsGoOnWhileInactiveAndEndWithDestruction) {
    // The gap is one frame long, so the ticks count the frames in which calls were made, here
    // three with the object inactive.
    recorder->InvokeRepeating("Tick", 0.02f, 0.02f);
    object->SetActive(false);
    app.RunFrames(3);
    EXPECT_EQ(recorder->ticks, 3);
    // Taken before Destroy, as the recorder pointer may not be read after the frame.
    Handle<Recorder> handle(recorder);
    Destroy(object);
    app.RunFrame();  // the call due in this frame still runs: destruction comes at the frame's end
    EXPECT_FALSE(handle);
    app.RunFrames(5);  // and nothing is called on the destroyed component
}

// A delay of 0 is due at once, yet the call waits for a frame in which scaled time moves.
TEST_F(SchedulerTest, NoDelayedCallFiresAtTimeScaleZero) {
    recorder->Invoke("Tick", 0);
    Time::SetTimeScale(0);
    app.RunFrames(100);
    EXPECT_EQ(recorder->ticks, 0);
    Time::SetTimeScale(1);
    app.RunFrame();
    EXPECT_EQ(recorder->ticks, 1);
}

TEST_F(SchedulerTest, UnknownOperationIsRefusedWithALogLine) {
    // Must exist before the call, to catch the line it logs. Recorder describes "Tick" as its one
    // operation, so the name cannot be found.
    LogCapture log;
    recorder->Invoke("NoSuchThing", 0.1f);
    EXPECT_FALSE(recorder->IsInvoking());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("NoSuchThing"), std::string::npos);
}

// The coroutine keeps a reference to the caller's vector, so the vector must outlive every frame
// that can resume the sequence. Each entry marks the end of one wait.
Sequence CountSteps(std::vector<std::string>& out, float scaledWait, float realWait) {
    out.push_back("begin");
    co_await WaitSeconds(scaledWait);
    out.push_back("scaled");
    co_await WaitRealSeconds(realWait);
    out.push_back("real");
    co_await NextFrame();
    out.push_back("end");
}

TEST_F(SchedulerTest, SequencesFollowScaledAndRealTime) {
    struct Case {
        float timeScale;
        int frames;
        std::vector<std::string> expected;
    };
    // In the last case 500 frames of 0.02 s add up to a millionth of a second of scaled time: not
    // zero, but far short of 0.1 s.
    const Case cases[] = {
        // 0.1 s scaled is 5 frames at scale 1; 0.1 s real is 5 more; the next frame after that.
        {1.0f, 4, {"begin"}},
        {1.0f, 5, {"begin", "scaled"}},
        {1.0f, 10, {"begin", "scaled", "real"}},
        {1.0f, 11, {"begin", "scaled", "real", "end"}},
        {0.0f, 500, {"begin"}},
        {1e-7f, 500, {"begin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", frames " << c.frames);
        std::vector<std::string> out;
        Time::SetTimeScale(c.timeScale);
        recorder->StartSequence(CountSteps(out, 0.1f, 0.1f));
        EXPECT_EQ(out, std::vector<std::string>{"begin"}) << "runs at once to its first wait";
        app.RunFrames(c.frames);
        EXPECT_EQ(out, c.expected);
        // The sequence must end here, because the vector it writes to dies with this pass of the
        // loop, while the recorder and its frames go on.
        recorder->StopAllSequences();
    }
}

TEST_F(SchedulerTest, RealTimeWaitIgnoresTimeScaleZero) {
    std::vector<std::string> out;
    // The scaled wait of 0 ends in the first frame, run at normal speed, so that the real wait
    // alone is left when time freezes. Five frames then make 0.1 s; "end" would take one more.
    recorder->StartSequence(CountSteps(out, 0, 0.1f));
    app.RunFrame();
    Time::SetTimeScale(0);
    app.RunFrames(5);
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "scaled", "real"}));
}

TEST_F(SchedulerTest, SequenceStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    std::vector<std::string> out;
    recorder->StartSequence(CountSteps(out, 0.1f, 0.1f));
    // Off and on again with no frame between: the sequence is ended, not paused, unlike calls made
    // with Invoke. Twenty frames, 0.4 s, would have covered both of its waits.
    object->SetActive(false);
    object->SetActive(true);
    app.RunFrames(20);
    EXPECT_EQ(out, std::vector<std::string>{"begin"});

    out.clear();
    recorder->StartSequence(CountSteps(out, 0.1f, 0.1f));
    // The object lives to the end of the next frame, 0.02 s on, well before the first wait is
    // over.
    Destroy(object);
    app.RunFrames(20);
    EXPECT_EQ(out, std::vector<std::string>{"begin"});
}

Sequence Inner(std::vector<std::string>& out) {
    out.push_back("inner");
    co_await WaitSeconds(0.04f);
    out.push_back("inner done");
}

// Awaiting a sequence starts it at once and resumes this one in the same frame the inner one ends:
// 0.04 s, the second frame.
Sequence Outer(std::vector<std::string>& out) {
    co_await Inner(out);
    out.push_back("outer done");
}

TEST_F(SchedulerTest, AwaitedSequenceRunsToItsEndFirst) {
    std::vector<std::string> out;
    SequenceId id = recorder->StartSequence(Outer(out));
    EXPECT_NE(id, 0u);
    app.RunFrame();
    EXPECT_EQ(out, std::vector<std::string>{"inner"});
    app.RunFrame();
    EXPECT_EQ(out, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(SchedulerTest, SequenceStoppedOnRequestByItsId) {
    std::vector<std::string> out;
    SequenceId id = recorder->StartSequence(Outer(out));
    // Stopping the outer sequence ends the inner one it awaits as well, or "inner done" would
    // appear two frames later.
    recorder->StopSequence(id);
    app.RunFrames(10);
    EXPECT_EQ(out, std::vector<std::string>{"inner"});
}

}  // namespace
}  // namespace ls::test

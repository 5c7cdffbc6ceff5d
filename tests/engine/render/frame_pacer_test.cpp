#include "engine/render/frame_pacer.h"

#include <gtest/gtest.h>

namespace ls {
namespace {

TEST(RenderFramePacer, SleepsOutTheRestOfEachFrame) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);  // 20 ms a frame
    struct Moment {
        double now;
        double expectedWait;
    };
    const Moment moments[] = {
        {10.000, 0.0},    // the first frame starts at once
        {10.005, 0.015},  // a quick frame waits for its slot at 10.020
        {10.030, 0.010},  // woke at 10.020, worked 10 ms: next slot 10.040
        {10.075, 0.0},    // 15 ms late, under a period: start now, keep the cadence (slot was 10.060)
        {10.078, 0.002},  // so the next slot is 10.080
        {10.200, 0.0},    // far behind: the schedule restarts from now
        {10.201, 0.019},
    };
    for (const Moment& m : moments) EXPECT_NEAR(pacer.Plan(m.now), m.expectedWait, 1e-9) << "at " << m.now;
}

TEST(RenderFramePacer, ZeroRateDoesNotPace) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(0);
    EXPECT_EQ(pacer.Plan(1.0), 0.0);
    EXPECT_EQ(pacer.Plan(1.0001), 0.0);
}

}  // namespace
}  // namespace ls

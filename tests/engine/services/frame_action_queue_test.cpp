/*
 * Checks a queue of actions that run when time is fed to it. Post stores an action with an
 * optional delay and runs nothing; Drain advances the time and runs what has come due, earliest
 * deadline first and equal deadlines in posting order. An action posted during a drain waits for
 * the next one.
 */
#include "engine/services/frame_action_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ls {
namespace {

TEST(FrameActionQueueTest, ActionsRunWhenDueInDueThenPostingOrder) {
    FrameActionQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] { ran.push_back("late"); }, 0.5f);
    queue.Post([&] { ran.push_back("next frame"); });
    queue.Post([&] { ran.push_back("early"); }, 0.25f);
    queue.Post([&] { ran.push_back("early too"); }, 0.25f);
    EXPECT_TRUE(ran.empty());

    // A table of moments, a frame before and at each deadline (steps exact in binary).
    const std::vector<std::pair<float, std::vector<std::string>>> frames = {
        {0.0f, {"next frame"}},
        {0.125f, {"next frame"}},
        {0.125f, {"next frame", "early", "early too"}},
        {0.125f, {"next frame", "early", "early too"}},
        {0.125f, {"next frame", "early", "early too", "late"}},
    };
    // The expected list is cumulative. The steps add up to 0.25 in the third frame, which runs
    // both early actions, and to 0.5 in the fifth, which runs the late one.
    for (const auto& [dt, expected] : frames) {
        queue.Drain(dt);
        EXPECT_EQ(ran, expected);
    }
    EXPECT_EQ(queue.size(), 0u);
}

TEST(FrameActionQueueTest, ActionPostedWhileDrainingWaitsForTheNextDrain) {
    FrameActionQueue queue;
    int runs = 0;
    // Posts itself again with no delay, so a drain that also took new actions would never end.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    queue.Drain(0);
    EXPECT_EQ(runs, 1);
    queue.Drain(0);
    EXPECT_EQ(runs, 2);
}

TEST(FrameActionQueueTest, SeveralDueAtOnceRunEarliestFirst) {
    FrameActionQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(3); }, 3);
    queue.Post([&] { ran.push_back(1); }, 1);
    queue.Post([&] { ran.push_back(2); }, 2);
    queue.Drain(10);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace ls

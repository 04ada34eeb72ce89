/*
 * Checks TimerManager stepped at 60 updates a second: looping timers fire on the step that
 * completes each period, zero-loop timers run until cancelled, callbacks can cancel timers, and
 * timers can be started inside a callback.
 */
#include "engine/TimerManager.hpp"

#include <gtest/gtest.h>

#include <vector>

using engine::Timer;
using engine::TimerManager;

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(TimerManager, LoopsFireOnTheStepsThatCompleteEachPeriod) {
    TimerManager timers;
    std::vector<int> fired;
    int step = 0;
    auto t = timers.start(
        0.2, [&](Timer&) { fired.push_back(step); }, 5);
    for (step = 1; step <= 120; ++step)
        timers.update(kStep);
    // 0.2 s at 1/60 s a step is 12 steps, so five loops fire at steps 12 to 60, after which the
    // timer is removed.
    EXPECT_EQ(fired, (std::vector<int>{12, 24, 36, 48, 60}));
    EXPECT_TRUE(t->finished());
    EXPECT_EQ(t->loopsDone(), 5);
    EXPECT_EQ(timers.count(), 0u);
}

TEST(TimerManager, ZeroLoopsRunsUntilCancelledAndCancelStopsAtOnce) {
    TimerManager timers;
    int forever = 0, selfCancelling = 0;
    timers.start(
        0.2, [&](Timer&) { ++forever; }, 0);
    timers.start(
        0.1,
        [&](Timer& t) {
            if (++selfCancelling == 3)
                t.cancel();
        },
        0);
    for (int i = 0; i < 600; ++i)
        timers.update(kStep);
    // 600 steps make 10 s, or 50 periods of 0.2 s; the 0.1 s timer cancels itself on its third
    // call, leaving one timer.
    EXPECT_EQ(forever, 50);
    EXPECT_EQ(selfCancelling, 3);
    EXPECT_EQ(timers.count(), 1u);
}

TEST(TimerManager, ATimerCountsFromTheStepAfterItStarted) {
    TimerManager timers;
    int inner = 0;
    int step = 0, innerStep = 0;
    timers.start(0.1, [&](Timer&) {
        timers.start(1.0 / 60.0, [&](Timer&) {
            ++inner;
            innerStep = step;
        });
    });
    for (step = 1; step <= 10; ++step)
        timers.update(kStep);
    EXPECT_EQ(inner, 1);
    // The outer timer fires at step 6; the inner one starts then, counts from step 7 and fires
    // after one step.
    EXPECT_EQ(innerStep, 7);
}

} // namespace

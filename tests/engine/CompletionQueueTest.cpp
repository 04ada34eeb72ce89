/*
 * Tests a queue that any thread posts tasks to and one thread drains. `drain` runs the tasks
 * queued when it starts, in each poster's order, and returns how many it handled. Tasks posted
 * while a drain runs wait for the next drain. A throwing task either propagates out of the plain
 * drain, with the rest left queued, or is reported by text and dropped when a report callback is
 * given.
 */
#include "engine/CompletionQueue.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::CompletionQueue;

TEST(CompletionQueue, TasksFromWorkersRunOnTheDrainingThreadInTheirOrder) {
    CompletionQueue queue;
    constexpr int kWorkers = 4;
    constexpr int kTasks = 200;
    std::vector<std::vector<int>> seen(kWorkers);
    std::vector<std::thread::id> ranOn;
    {
        // The jthreads join as this block ends, so every post has completed before the first
        // drain.
        std::vector<std::jthread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&, w] {
                for (int i = 0; i < kTasks; ++i)
                    queue.post([&, w, i] {
                        seen[w].push_back(i);
                        ranOn.push_back(std::this_thread::get_id());
                    });
            });
    }
    // The tasks push into `seen` and `ranOn` without locks. They run here, one after another,
    // inside `drain`.
    EXPECT_EQ(queue.drain(), std::size_t{kWorkers * kTasks});
    EXPECT_EQ(queue.drain(), 0u);
    for (const auto& order : seen) {
        ASSERT_EQ(order.size(), std::size_t{kTasks});
        for (int i = 0; i < kTasks; ++i)
            EXPECT_EQ(order[i], i);
    }
    for (const auto id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(CompletionQueue, ATaskPostedDuringADrainWaitsAndAThrowingTaskKeepsTheRestQueued) {
    CompletionQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });
    // Task 1 posts task 3 while the drain runs, yet the count is 2: only what was queued when this
    // drain began is run.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));

    queue.post([] { throw std::runtime_error("task failed"); });
    queue.post([&] { ran.push_back(4); });
    EXPECT_THROW(queue.drain(), std::runtime_error); // runs 3, then the throwing task
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // The throwing task was taken off the queue before it threw, so this drain handles only task
    // 4.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(CompletionQueue, AReportingDrainDropsATaskThatThrowsAndRunsTheRest) {
    CompletionQueue queue;
    std::vector<int> ran;
    std::vector<std::string> reported;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(4); }); // waits for the next drain, failures or not
    });
    queue.post([] { throw std::runtime_error("reply not applied"); });
    queue.post([&] { ran.push_back(2); });
    queue.post([] { throw 7; });
    queue.post([&] { ran.push_back(3); });
    const auto report = [&](const std::string& what) { reported.push_back(what); };

    // All five tasks queued at the start count as handled, including the two that threw.
    EXPECT_EQ(queue.drain(report), 5u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // An exception that is not a `std::exception`, such as the thrown int, is reported as "unknown
    // error".
    EXPECT_EQ(reported, (std::vector<std::string>{"reply not applied", "unknown error"}));
    EXPECT_EQ(queue.drain(report), 1u) << "the failed tasks are gone";
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(reported.size(), 2u);
}

/*
 * Tests Pending, a one-shot result that reports progress and then settles once, either complete
 * with a shared value or failed with a message. Reports after settling are ignored and settling
 * releases the callbacks. A callback added after settling is answered at once from the stored
 * outcome.
 */
#include "engine/assets/Pending.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Pending;

TEST(Pending, SettlesOnceAndDropsItsCallbacks) {
    Pending<int> pending;
    auto held = std::make_shared<int>(0); // stands for what a screen's callback captures
    std::vector<std::string> events;
    pending.onProgress([&, held](std::size_t loaded, std::size_t total) {
        events.push_back(std::to_string(loaded) + "/" + std::to_string(total));
        // Registered during delivery: it hears the next report, not this one.
        if (loaded == 1)
            pending.onProgress(
                [&](std::size_t l, std::size_t) { events.push_back("late " + std::to_string(l)); });
    });
    pending.onComplete(
        [&, held](const std::shared_ptr<int>& v) { events.push_back("complete " + std::to_string(*v)); });
    pending.onError([&, held](const std::string&) { events.push_back("error"); });
    // Three callbacks each capture a copy of held, plus held itself, make 4.
    EXPECT_EQ(held.use_count(), 4);

    pending.progress(1, 2);
    pending.progress(2, 2);
    pending.complete(std::make_shared<int>(7));
    // A fail and a progress report after completion are ignored, so no "error" event appears and
    // loaded() stays at 2.
    pending.fail("too late");
    pending.progress(3, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"1/2", "2/2", "late 2", "complete 7"}));
    EXPECT_EQ(held.use_count(), 1) << "settled results keep no callbacks";
    EXPECT_TRUE(pending.isComplete());
    EXPECT_FALSE(pending.isError());
    EXPECT_EQ(pending.loaded(), 2u);

    Pending<int> failed;
    failed.fail("broken");
    std::string message;
    failed.onComplete([&](const std::shared_ptr<int>&) { message = "completed?"; });
    // Registered after the failure, onError runs at once with the stored message, and onComplete
    // never runs.
    failed.onError([&](const std::string& m) { message = m; });
    EXPECT_EQ(message, "broken");
}

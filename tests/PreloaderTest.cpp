/*
 * Tests the Preloader, which gathers several Load objects and draws their combined progress as a
 * bar filled in its beam colour. Progress is the sum of done steps over the sum of known totals
 * across loads. Completion is acted on only in update, which calls onComplete once after every
 * load has completed. A failed load makes update throw its message.
 */
#include "Preloader.hpp"

#include "support/RecordingRenderer.hpp"

#include "engine/GameHost.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using brakmor::Preloader;

namespace {

std::shared_ptr<Preloader::Load> load() {
    return std::make_shared<Preloader::Load>();
}

/// The width of the beam fill drawn now (the rectangles in beam colour), 0 when there is none.
double filledWidth(Preloader& preloader) {
    // Draws into a recording renderer and keeps the widest rectangle in the fill colour, so shapes
    // in other colours do not count.
    testsupport::RecordingRenderer renderer;
    preloader.draw(renderer);
    double widest = 0;
    for (const auto& [rect, colour] : renderer.rects)
        if (colour == 0xFFE0488C)
            widest = std::max(widest, rect.w);
    return widest;
}

} // namespace

TEST(Preloader, ShowsTheProgressOfEveryLoadAndFinishesOnceAfterAllCompleted) {
    engine::HostConfig config;
    config.display.headless = true;
    engine::GameHost host(config);
    Preloader preloader;
    int finished = 0;
    preloader.onComplete = [&] { ++finished; };
    const auto a = load();
    const auto b = load();
    preloader.addLoad(a);
    preloader.addLoad(b);

    EXPECT_EQ(preloader.progress(), 0.0) << "nothing known yet";
    EXPECT_EQ(filledWidth(preloader), 0.0);
    // b has reported nothing yet and adds nothing to either sum, so a alone at 1 of 4 gives 0.25;
    // with b at 2 of 4 it is (1+2)/(4+4).
    a->progress(1, 4);
    EXPECT_EQ(preloader.progress(), 0.25);
    b->progress(2, 4);
    EXPECT_EQ(preloader.progress(), 3.0 / 8);
    a->progress(4, 4);
    b->progress(3, 4);
    EXPECT_EQ(preloader.progress(), 7.0 / 8);
    // (4+3)/(4+4) = 7/8, and 7/8 of 320 pixels is 280.
    EXPECT_EQ(filledWidth(preloader), 280.0) << "7/8 of the 320-pixel bar";

    a->complete(nullptr);
    preloader.update(1.0 / 60);
    EXPECT_EQ(finished, 0) << "one load is still running";
    b->complete(nullptr);
    EXPECT_EQ(finished, 0) << "completion is taken in the next update, not inside the load's report";
    EXPECT_TRUE(preloader.loaded());
    // Two updates after both loads completed leave finished at 1, so completion fires once and not
    // on every later update.
    preloader.update(1.0 / 60);
    preloader.update(1.0 / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(preloader.finished());
    EXPECT_EQ(preloader.progress(), 1.0);
    EXPECT_EQ(filledWidth(preloader), 320.0);
}

TEST(Preloader, AnEmptyLoadCountsAsDoneAndAFailedOneIsAnError) {
    Preloader empty;
    const auto nothing = load();
    empty.addLoad(nothing);
    // A load that completes without ever reporting progress counts as fully done, giving 1.0.
    nothing->complete(nullptr); // a library without assets reports no progress
    EXPECT_EQ(empty.progress(), 1.0);

    Preloader broken;
    int finished = 0;
    broken.onComplete = [&] { ++finished; };
    const auto failing = load();
    broken.addLoad(failing);
    failing->progress(1, 3);
    failing->fail("Cannot load library \"default\": no manifest");
    // The inner try checks the exact message, then rethrows so EXPECT_THROW still sees a
    // runtime_error; onComplete must not run.
    EXPECT_THROW(
        {
            try {
                broken.update(1.0 / 60);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Cannot load library \"default\": no manifest");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(finished, 0);
}

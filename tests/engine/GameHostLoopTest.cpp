#include "ProbeScreens.hpp"
#include "support/RecordingRenderer.hpp"

#include "engine/GameHost.hpp"
#include "engine/Globals.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace {

/// A display whose clock moves only when the loop polls events: each poll takes the next advance from a
/// script and says the window was closed once the script is used up.
class ScriptedClockDisplay : public engine::Display {
public:
    static constexpr std::uint64_t kTicksPerSecond = 600; // 10 ticks per step of 1/60 s

    explicit ScriptedClockDisplay(std::deque<std::uint64_t> advances) : advances_(std::move(advances)) {}

    engine::Renderer& renderer() override { return renderer_; }
    void beginFrame() override { ++frames; }
    void endFrame() override {}
    engine::Image readFrame() override { return {}; }
    bool pollEvents(engine::InputState&) override {
        if (advances_.empty())
            return false;
        now_ += advances_.front();
        advances_.pop_front();
        return true;
    }
    std::uint64_t ticks() override { return now_; }
    std::uint64_t ticksPerSecond() override { return kTicksPerSecond; }
    void sleepMilliseconds(int) override { ++sleeps; }
    void setFullscreen(bool) override {}
    void setCursorVisible(bool) override {}

    int frames = 0;
    int sleeps = 0;

private:
    std::deque<std::uint64_t> advances_;
    std::uint64_t now_ = 1000;
    testsupport::RecordingRenderer renderer_;
};

struct LoopRun {
    std::vector<std::uint64_t> stepsPerFrame; // steps run between two draws
    int frames = 0, sleeps = 0, exitCode = 0;
};

LoopRun runLoop(std::deque<std::uint64_t> advances, int quitAtStep = -1) {
    auto display = std::make_unique<ScriptedClockDisplay>(std::move(advances));
    ScriptedClockDisplay& d = *display;
    engine::HostConfig config;
    config.maxStepsPerFrame = 6;
    engine::GameHost host(config, std::move(display));
    auto screen = std::make_shared<ProbeScreen>("s", std::make_shared<Log>(), 0xFF0000FF);
    LoopRun result;
    int drawnFrames = 1; // the loop draws once before its first poll
    std::uint64_t stepsAtLastDraw = 0;
    screen->onUpdate = [&](ProbeScreen&) {
        if (d.frames != drawnFrames) {
            drawnFrames = d.frames;
            result.stepsPerFrame.push_back(host.steps() - stepsAtLastDraw);
            stepsAtLastDraw = host.steps();
        }
        if (static_cast<int>(host.steps()) == quitAtStep)
            engine::G().quit(3);
    };
    host.start(screen);
    result.exitCode = host.run();
    if (host.steps() > stepsAtLastDraw)
        result.stepsPerFrame.push_back(host.steps() - stepsAtLastDraw);
    result.frames = d.frames;
    result.sleeps = d.sleeps;
    return result;
}

TEST(GameHostLoop, CountsWholeStepsFromTheClockCapsTheCatchUpAndDrawsOncePerFrameThatStepped) {
    // 1 step; 2.5 steps; the half left over plus half a step; nothing; a 2 s stall (capped at 6, the rest
    // dropped); 1 step.
    const LoopRun run = runLoop({10, 25, 5, 0, 1200, 10});
    EXPECT_EQ(run.stepsPerFrame, (std::vector<std::uint64_t>{1, 2, 1, 6, 1}));
    EXPECT_EQ(run.frames, 1 + 5) << "the first picture, then one per frame that stepped";
    EXPECT_EQ(run.sleeps, 1) << "a frame without a step waits instead of drawing";
    EXPECT_EQ(run.exitCode, 0) << "closing the window ends the loop normally";
}

TEST(GameHostLoop, QuitEndsTheLoopAfterTheStepThatAskedWithItsExitCode) {
    const LoopRun run = runLoop({10, 50, 10}, 3);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.stepsPerFrame, (std::vector<std::uint64_t>{1, 3})) << "no further step, no draw";
    EXPECT_EQ(run.frames, 2);
}

} // namespace

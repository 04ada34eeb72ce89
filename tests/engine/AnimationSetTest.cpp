/*
 * Exercises AnimationSet, which plays named lists of frame indices at a given fps and advances
 * them through update() with a fixed 1/60 s step. At 12 fps each frame lasts 5 steps, which fixes
 * the step counts asserted below. The tests cover restarting and start-frame clamping, how long a
 * non-looped animation takes to finish, looping, and a turret-style chain in which per-step rules
 * switch animations after each update.
 */
#include "engine/AnimationSet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AnimationSet;

namespace {
// At 12 fps one animation frame spans exactly 5 of these steps, and at 24 fps it spans 2.5.
constexpr double Step = 1.0 / 60;
} // namespace

TEST(AnimationSet, PlayIsUnforcedAndClampsTheStartFrame) {
    AnimationSet set;
    set.add("walk", {2, 3, 4, 5}, 12, true);
    set.add("attack", {6, 7, 8, 9, 10}, 12, false);

    set.play("walk");
    for (int i = 0; i < 5; ++i)
        set.update(Step);
    // 5 steps at 12 fps make one frame time, so walk has moved to its second entry.
    EXPECT_EQ(set.curFrame(), 1);
    set.play("walk");
    EXPECT_EQ(set.curFrame(), 1) << "the running animation of the same name runs on";
    set.play("walk", true);
    EXPECT_EQ(set.curFrame(), 0) << "forced";

    set.play("nothing");
    EXPECT_EQ(set.name(), "walk") << "an unknown name changes nothing";

    // Start frame 17 is clamped to the last position, 4, of attack's 5 entries, which is frame 10.
    set.play("attack", false, false, 17);
    EXPECT_EQ(set.curFrame(), 4);
    EXPECT_EQ(set.frameIndex(), 10);
    set.play("walk", false, false, 2);
    EXPECT_EQ(set.frameIndex(), 4) << "another name starts at the start frame";
    set.play("attack", false, true, 1);
    // Counting position 1 back from the end of {6, 7, 8, 9, 10} lands on 9.
    EXPECT_EQ(set.frameIndex(), 9) << "reversed counts the start frame from the end";
}

TEST(AnimationSet, NonLoopedFinishesAfterItsLastFrameHasBeenShownForAFrameTime) {
    struct Case {
        int frames;
        double fps;
        int stepsToFinish;
    };
    // 3 frames at 12 fps: 0.25 s; the explosion's 8 at 24 fps: 1/3 s; the hermit crab's hide: 0.5 s.
    for (const Case c : {Case{3, 12, 15}, Case{8, 24, 20}, Case{6, 12, 30}, Case{1, 12, 5}}) {
        SCOPED_TRACE(c.frames);
        AnimationSet set;
        std::vector<int> frames;
        for (int i = 0; i < c.frames; ++i)
            frames.push_back(10 + i);
        set.add("once", frames, c.fps, false);
        std::vector<std::string> finishedNames;
        set.finishCallback = [&](const std::string& name) { finishedNames.push_back(name); };
        set.play("once");
        // Runs one step short of the finish, so the next update is the one that must finish the
        // animation.
        for (int i = 1; i < c.stepsToFinish; ++i)
            set.update(Step);
        EXPECT_FALSE(set.finished());
        EXPECT_EQ(set.frameIndex(), 10 + c.frames - 1) << "the last frame is on screen before the finish";
        set.update(Step);
        EXPECT_TRUE(set.finished());
        for (int i = 0; i < 30; ++i)
            set.update(Step);
        EXPECT_EQ(set.frameIndex(), 10 + c.frames - 1) << "a finished animation stays on its last frame";
        // The callback fires once and only once, despite the 30 extra updates after finishing.
        EXPECT_EQ(finishedNames, std::vector<std::string>{"once"});

        set.play("once");
        EXPECT_FALSE(set.finished()) << "playing a finished animation starts it again";
        EXPECT_EQ(set.frameIndex(), 10);
    }
}

TEST(AnimationSet, LoopedNeverFinishesAndWraps) {
    AnimationSet set;
    set.add("fly", {0, 1, 2}, 12, true);
    set.play("fly");
    for (int i = 0; i < 15; ++i)
        set.update(Step);
    // 15 steps are 3 frame times at 12 fps, which carries the 3-frame loop once round and back to
    // entry 0.
    EXPECT_EQ(set.curFrame(), 0);
    EXPECT_FALSE(set.finished());
}

// The main turret's chain: idle -> start -> loop while firing, loop (or a finished start) -> end -> idle.
class TurretChain : public ::testing::Test {
protected:
    void SetUp() override {
        turret.add("idle", {0}, 12, true);
        turret.add("start", {1, 2, 3}, 12, false);
        turret.add("loop", {4, 5}, 12, true);
        turret.add("end", {6, 7}, 12, false);
        turret.play("idle");
    }
    // One frame step: members update first, then the turret's animation rules.
    void step(bool firing) {
        // Updating before the rules means a finish reported in this step is acted on within the
        // same step.
        turret.update(Step);
        const auto& name = turret.name();
        if (firing) {
            if (name == "idle")
                turret.play("start");
            if (turret.name() == "start" && turret.finished())
                turret.play("loop");
        } else {
            if (name == "loop" || (name == "start" && turret.finished()))
                turret.play("end");
            if (turret.name() == "end" && turret.finished())
                turret.play("idle");
        }
        // names[i] records the animation after step i. This is the index the tests below use to
        // count steps.
        names.push_back(turret.name());
    }
    AnimationSet turret;
    std::vector<std::string> names;
};

TEST_F(TurretChain, FiringRunsStartThenLoopAndRestingRunsEndThenIdle) {
    for (int i = 0; i < 20; ++i)
        step(true);
    EXPECT_EQ(names[0], "start");
    EXPECT_EQ(names[14], "start");
    // The switch at step 0 is followed by 15 updates, and the finish at step 15 moves the turret
    // to loop.
    EXPECT_EQ(names[15], "loop") << "start lasts 15 steps";
    for (int i = 0; i < 11; ++i)
        step(false);
    EXPECT_EQ(names[20], "end");
    EXPECT_EQ(names[29], "end");
    // End starts at step 20, and after 10 updates (2 frames of 5 steps) it finishes at step 30.
    EXPECT_EQ(names[30], "idle") << "end lasts 10 steps";
}

TEST_F(TurretChain, ReleaseDuringStartLetsStartFinishThenPlaysEnd) {
    for (int i = 0; i < 5; ++i)
        step(true);
    for (int i = 0; i < 30; ++i)
        step(false);
    EXPECT_EQ(names[14], "start");
    // Start still runs its full 15 steps after release, because the resting branch only leaves
    // start once it has finished.
    EXPECT_EQ(names[15], "end");
    EXPECT_EQ(names[25], "idle");
}

TEST_F(TurretChain, PressDuringEndStaysOnEndUntilFiringStops) {
    for (int i = 0; i < 20; ++i)
        step(true);
    step(false);
    ASSERT_EQ(turret.name(), "end");
    for (int i = 0; i < 20; ++i)
        step(true);
    // The firing branch has no rule for end, so a press leaves the finished end resting on its
    // last frame, 7.
    EXPECT_EQ(turret.name(), "end");
    EXPECT_EQ(turret.frameIndex(), 7);
    step(false);
    EXPECT_EQ(turret.name(), "idle");
}

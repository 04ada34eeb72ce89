/*
 * Tests ActionInputDigitalTouch. Four actions, one per trigger phase, are stepped together through
 * sequences of fingers going down and up, and each frame's four results are compared. It also
 * checks that a phase value outside those four never fires, and that `containsMatch` tests touches
 * in list order and stops at the first match.
 */
#include "../engine/ProbeScreens.hpp"

#include "engine/GameHost.hpp"
#include "engine/input/DigitalAction.hpp"
#include "engine/input/InputRegistry.hpp"
#include "input/ActionInputDigitalTouch.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using brakmor::ActionInputDigitalTouch;
using engine::DigitalAction;
using engine::G;
using engine::InputPhase;
using engine::TouchPoint;

namespace {

class DigitalTouch : public ::testing::Test {
protected:
    engine::GameHost host{headlessConfig()};
    std::shared_ptr<engine::ActionSet> set = G().inputs->add(std::make_shared<engine::ActionSet>());
    // One action per trigger: just released, released, pressed, just pressed.
    std::array<std::shared_ptr<DigitalAction>, 4> actions;

    void SetUp() override {
        // Listed in the same order as the `Fired` layout, so index i of `step()` is `triggers[i]`.
        const InputPhase triggers[] = {InputPhase::JustReleased, InputPhase::Released, InputPhase::Pressed,
                                       InputPhase::JustPressed};
        for (int i = 0; i < 4; ++i) {
            actions[i] = set->add(std::make_shared<DigitalAction>());
            actions[i]->add(std::make_shared<ActionInputDigitalTouch>(triggers[i]));
        }
    }
    std::array<bool, 4> step() {
        host.step();
        return {actions[0]->triggered(), actions[1]->triggered(), actions[2]->triggered(),
                actions[3]->triggered()};
    }
    // Each finger's x comes from its id (10 × id), so the fingers stand at distinct places.
    void touch(int id, bool down) { host.input().scriptTouch(id, 10.0 * id, 20, down); }
};

using Fired = std::array<bool, 4>; // just released, released, pressed, just pressed

TEST_F(DigitalTouch, TouchStatesAcrossStepsWithOneAndTwoFingers) {
    // With no touch at all, only Released holds.
    EXPECT_EQ(step(), (Fired{false, true, false, false})) << "no touch at all";
    touch(1, true);
    EXPECT_EQ(step(), (Fired{false, false, true, true})) << "first finger down";
    EXPECT_EQ(step(), (Fired{false, false, true, false})) << "held";
    touch(2, true);
    // A new finger counts as just pressed even while another finger is already down.
    EXPECT_EQ(step(), (Fired{false, false, true, true})) << "second finger down beside the first";
    touch(1, false);
    // Lifting one of two fingers fires JustReleased while Pressed still holds for the other.
    EXPECT_EQ(step(), (Fired{true, false, true, false})) << "first lifted, second held";
    touch(2, false);
    EXPECT_EQ(step(), (Fired{true, true, false, false})) << "last finger lifted";
    EXPECT_EQ(step(), (Fired{false, true, false, false})) << "nothing";
    touch(3, true);
    touch(3, false);
    // Down and up between two steps still fire JustPressed, Pressed and JustReleased in that one
    // step; Released does not fire.
    EXPECT_EQ(step(), (Fired{true, false, true, true})) << "a tap between two steps";
}

TEST_F(DigitalTouch, AnUnknownTriggerNeverFires) {
    // The action stays untriggered both with no touch and with a finger down.
    auto odd = set->add(std::make_shared<DigitalAction>());
    odd->add(std::make_shared<ActionInputDigitalTouch>(static_cast<InputPhase>(3)));
    host.step();
    EXPECT_FALSE(odd->triggered());
    touch(1, true);
    host.step();
    EXPECT_FALSE(odd->triggered());
}

TEST(ActionInputDigitalTouch, ContainsMatchTriesTheListInOrderUpToTheFirstMatch) {
    std::vector<TouchPoint> touches(3);
    for (int i = 0; i < 3; ++i)
        touches[i].id = i;
    int tried = 0;
    auto isOne = [&](const TouchPoint& t) {
        ++tried;
        return t.id == 1;
    };
    EXPECT_TRUE(ActionInputDigitalTouch::containsMatch(touches, isOne));
    // The match is at index 1, so the predicate ran on indices 0 and 1 only.
    EXPECT_EQ(tried, 2);
    tried = 0;
    EXPECT_FALSE(ActionInputDigitalTouch::containsMatch({}, isOne));
    // An empty list returns false without calling the predicate.
    EXPECT_EQ(tried, 0);
    EXPECT_FALSE(
        ActionInputDigitalTouch::containsMatch(touches, [](const TouchPoint& t) { return t.id > 5; }));
}

} // namespace

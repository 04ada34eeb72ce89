/*
 * Tests ActionInputAnalogTouchPosition, which feeds the first touch's position, in whole pixels,
 * to an analog action and triggers it when that position moves. The fixture builds a headless
 * host, registers an action set and binds the input to an `aim` action; `step` advances the host
 * one frame and samples the action. A second test binds the pointer and a touch to the same
 * actions, as the play screen does.
 */
#include "../engine/ProbeScreens.hpp"

#include "engine/GameHost.hpp"
#include "engine/input/AnalogAction.hpp"
#include "engine/input/DigitalAction.hpp"
#include "engine/input/InputRegistry.hpp"
#include "input/ActionInputAnalogTouchPosition.hpp"
#include "input/ActionInputDigitalTouch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using brakmor::ActionInputAnalogTouchPosition;
using brakmor::ActionInputDigitalTouch;
using engine::AnalogAction;
using engine::AnalogAxis;
using engine::DigitalAction;
using engine::G;
using engine::InputPhase;
using engine::MouseButton;

namespace {

// One frame's sample of an analog action: whether it triggered, and its position.
struct Seen {
    bool fired;
    double x, y;
    bool operator==(const Seen&) const = default;
};

// Lets gtest print a `Seen` readably when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << (s.fired ? "fired at " : "still at ") << s.x << "," << s.y;
}

class AnalogTouch : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the host is built before `set`'s
    // initialiser calls `G()`.
    engine::GameHost host{headlessConfig()};
    std::shared_ptr<engine::ActionSet> set = G().inputs->add(std::make_shared<engine::ActionSet>());
    std::shared_ptr<ActionInputAnalogTouchPosition> input =
        std::make_shared<ActionInputAnalogTouchPosition>(InputPhase::Moved);
    std::shared_ptr<AnalogAction> aim = set->add(std::make_shared<AnalogAction>());

    // The input is attached in SetUp, once every member exists.
    void SetUp() override { aim->add(input); }
    Seen step() {
        host.step();
        return {aim->triggered(), aim->x(), aim->y()};
    }
};

TEST_F(AnalogTouch, FollowsTheFirstTouchAndFiresOnlyWhenItMoves) {
    // With no axis given, the input follows both axes.
    EXPECT_EQ(input->axis(), AnalogAxis::Either);
    EXPECT_EQ(step(), (Seen{false, 0, 0})) << "no touch";

    host.input().scriptTouch(1, 100.7, 50.2, true);
    // 100.7, 50.2 becomes 100, 50: the fractions are dropped. It fires because the position
    // changed from 0, 0.
    EXPECT_EQ(step(), (Seen{true, 100, 50})) << "first finger down, whole pixels";
    EXPECT_EQ(step(), (Seen{false, 100, 50})) << "a finger that holds still";
    // Both axis states read as released once the finger holds still.
    EXPECT_TRUE(input->xMoved().released());
    EXPECT_TRUE(input->yMoved().released());

    host.input().scriptTouch(1, 110, 50, true);
    EXPECT_EQ(step(), (Seen{true, 110, 50})) << "first finger moves on x";

    host.input().scriptTouch(2, 300, 300, true);
    // Only the first finger drives the position; the second neither moves it nor fires it.
    EXPECT_EQ(step(), (Seen{false, 110, 50})) << "a second finger comes down";
    host.input().scriptTouch(2, 310, 320, true);
    EXPECT_EQ(step(), (Seen{false, 110, 50})) << "the second finger moves";

    host.input().scriptTouch(1, 110, 50, false);
    // Lifting the first finger changes nothing in that step. The remaining finger is followed, and
    // fires, one step later.
    EXPECT_EQ(step(), (Seen{false, 110, 50})) << "first finger lifted where it stood";
    EXPECT_EQ(step(), (Seen{true, 310, 320})) << "the second finger is now the first";

    host.input().scriptTouch(2, 310, 320, false);
    // This step, where the last finger goes up, is not checked.
    step();
    EXPECT_EQ(step(), (Seen{false, 310, 320})) << "no touch: the position stays where the finger left";
    // The input itself keeps the last position too.
    EXPECT_EQ(input->x(), 310);
    EXPECT_EQ(input->y(), 320);
}

// Trace: step 1, a mouse press at 200, 100 fires both actions. Step 2, the button is up and a
// touch comes down at 40, 60, so aim fires there and fire fires for the touch. Step 3, the touch
// holds, so only fire fires. Step 4, the touch is lifted: nothing fires and aim stays at 40, 60.
TEST_F(AnalogTouch, AimAndFireBindTheMouseAndTheTouchesSideBySide) {
    // The play screen's actions: aim by the pointer or the first touch, fire by the left button or a touch.
    auto playAim = set->add(std::make_shared<AnalogAction>());
    playAim->addMousePosition(InputPhase::Moved, AnalogAxis::Either)
        .add(std::make_shared<ActionInputAnalogTouchPosition>(InputPhase::Moved, AnalogAxis::Either));
    auto fire = set->add(std::make_shared<DigitalAction>());
    fire->addMouse(MouseButton::Left, InputPhase::Pressed)
        .add(std::make_shared<ActionInputDigitalTouch>(InputPhase::Pressed));

    std::vector<Seen> aims;
    std::vector<bool> fires;
    // Advances one frame and records both actions' results, so the whole run is compared at once.
    auto stepAndSee = [&] {
        host.step();
        aims.push_back({playAim->triggered(), playAim->x(), playAim->y()});
        fires.push_back(fire->triggered());
    };
    host.input().scriptMouse(200, 100, true);
    stepAndSee();
    host.input().scriptMouse(200, 100, false);
    host.input().scriptTouch(1, 40, 60, true);
    stepAndSee();
    stepAndSee();
    host.input().scriptTouch(1, 40, 60, false);
    stepAndSee();
    EXPECT_EQ(aims, (std::vector<Seen>{{true, 200, 100}, {true, 40, 60}, {false, 40, 60}, {false, 40, 60}}));
    EXPECT_EQ(fires, (std::vector<bool>{true, true, true, false}));
}

} // namespace

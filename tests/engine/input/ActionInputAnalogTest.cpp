/*
 * Tests ActionInputAnalog through a subclass fed values by hand. Each updateValues call compares
 * the new x and y with the previous ones and steps a moved tracker for each axis through the press
 * phases. check() then tests those trackers against the binding's axis and trigger phase. A
 * coordinate counts as moved whenever it is unequal to the last one, so NaN always moves.
 */
#include "engine/input/ActionInputAnalog.hpp"
#include "engine/input/AnalogAction.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::ActionInputAnalog;
using engine::AnalogAxis;
using engine::InputDevice;
using engine::InputPhase;

namespace {

/// An analog input fed by hand.
class FedInput : public ActionInputAnalog {
public:
    using ActionInputAnalog::ActionInputAnalog;
};

// The same point is fed twice so both axis trackers settle on released, then one last point. The
// result depends only on which coordinates differ from 10,20: for example, 11,20 moves x alone.
bool fires(AnalogAxis axis, InputPhase trigger, double x, double y) {
    FedInput in(InputDevice::Other, -1, trigger, axis);
    in.updateValues(10, 20);
    in.updateValues(10, 20); // both still: released
    in.updateValues(x, y);
    engine::AnalogAction action;
    return in.check(action);
}

TEST(ActionInputAnalog, TheAxisDecidesWhichMovementFires) {
    struct Case {
        AnalogAxis axis;
        double x, y;
        bool moved;
    };
    const Case cases[] = {
        {AnalogAxis::X, 11, 20, true},       {AnalogAxis::X, 10, 21, false},
        {AnalogAxis::Y, 10, 21, true},       {AnalogAxis::Y, 11, 20, false},
        {AnalogAxis::Both, 11, 21, true},    {AnalogAxis::Both, 11, 20, false},
        {AnalogAxis::Either, 11, 20, true},  {AnalogAxis::Either, 10, 21, true},
        {AnalogAxis::Either, 10, 20, false},
    };
    for (const auto& c : cases) {
        // Moved and JustMoved give the same answer here because the one move always comes straight
        // after rest.
        EXPECT_EQ(fires(c.axis, InputPhase::Moved, c.x, c.y), c.moved)
            << "axis " << static_cast<int>(c.axis) << " to " << c.x << "," << c.y;
        EXPECT_EQ(fires(c.axis, InputPhase::JustMoved, c.x, c.y), c.moved);
    }
    // Stopped on either axis: x moved but y stood still.
    EXPECT_TRUE(fires(AnalogAxis::Either, InputPhase::Stopped, 11, 20));
    // Both needs the trigger met on every axis, and x moved, so Stopped does not fire.
    EXPECT_FALSE(fires(AnalogAxis::Both, InputPhase::Stopped, 11, 20));
    // A phase value outside the enum never fires.
    EXPECT_FALSE(fires(AnalogAxis::Either, static_cast<InputPhase>(9), 11, 21));
}

TEST(ActionInputAnalog, MovedInputsStepThroughTheirStatesAndNonNumbersAlwaysMove) {
    FedInput in(InputDevice::Other, -1, InputPhase::Moved);
    EXPECT_EQ(in.x(), 0);
    in.updateValues(5, 0);
    // The first value differs from the starting 0, so x becomes just pressed, while y, fed 0
    // again, stays released.
    EXPECT_EQ(in.xMoved().phase(), InputPhase::JustPressed);
    EXPECT_EQ(in.yMoved().phase(), InputPhase::Released);
    in.updateValues(6, 0);
    EXPECT_EQ(in.xMoved().phase(), InputPhase::Pressed);
    in.updateValues(6, 0);
    // Repeating 6 is no movement, so x falls to just released; x() still returns the latest value.
    EXPECT_EQ(in.xMoved().phase(), InputPhase::JustReleased);
    EXPECT_EQ(in.x(), 6);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    in.updateValues(nan, 0);
    EXPECT_TRUE(in.xMoved().justPressed());
    in.updateValues(nan, 0); // NaN never equals itself
    EXPECT_TRUE(in.xMoved().pressed());
    in.updateValues(6, 0); // leaving NaN moves too
    // Going from NaN back to a number compares unequal as well, so x stays pressed.
    EXPECT_TRUE(in.xMoved().pressed());
    EXPECT_EQ(in.x(), 6);
    EXPECT_TRUE(in.yMoved().released());
}

} // namespace

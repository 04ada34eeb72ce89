/*
 * Tests InputStateTracker, which holds one of four phases and moves between them on press() and
 * release(). matches() tells whether the current phase meets a trigger phase. The helper reaches
 * each phase from a new tracker using presses and releases only, so the tests need no setter.
 */
#include "engine/input/InputStateTracker.hpp"

#include <gtest/gtest.h>

using engine::InputPhase;
using engine::InputStateTracker;

namespace {

/// A tracker brought into `phase` by presses and releases only.
InputStateTracker trackerIn(InputPhase phase) {
    // A new tracker is released, since the Released case makes no calls and the check below still
    // passes.
    InputStateTracker t;
    switch (phase) {
    case InputPhase::JustPressed:
        t.press();
        break;
    case InputPhase::Pressed:
        // The first press gives just pressed and the second gives pressed.
        t.press();
        t.press();
        break;
    case InputPhase::JustReleased:
        t.press();
        t.release();
        break;
    case InputPhase::Released:
        break;
    }
    // This checks that the helper reached the phase asked for before any case relies on it.
    EXPECT_EQ(t.phase(), phase);
    return t;
}

TEST(InputStateTracker, PressAndReleaseFollowTheRuleFromEveryState) {
    struct Case {
        InputPhase from;
        bool press;
        InputPhase to;
    };
    // The rule: a press from either released phase gives just pressed, and from either pressed
    // phase gives pressed. A release from either pressed phase gives just released, and from
    // either released phase gives released.
    const Case cases[] = {
        {InputPhase::Released, true, InputPhase::JustPressed},
        {InputPhase::JustReleased, true, InputPhase::JustPressed},
        {InputPhase::JustPressed, true, InputPhase::Pressed},
        {InputPhase::Pressed, true, InputPhase::Pressed},
        {InputPhase::Pressed, false, InputPhase::JustReleased},
        {InputPhase::JustPressed, false, InputPhase::JustReleased},
        {InputPhase::JustReleased, false, InputPhase::Released},
        {InputPhase::Released, false, InputPhase::Released},
    };
    for (const auto& c : cases) {
        InputStateTracker t = trackerIn(c.from);
        if (c.press)
            t.press();
        else
            t.release();
        EXPECT_EQ(t.phase(), c.to) << "from " << static_cast<int>(c.from)
                                   << (c.press ? " press" : " release");
    }
}

TEST(InputStateTracker, TriggersMatchTheirStateAndTheWiderOnesIncludeTheJustStates) {
    const InputPhase all[] = {InputPhase::JustReleased, InputPhase::Released, InputPhase::Pressed,
                              InputPhase::JustPressed};
    // rows: state; columns: trigger in the order of `all`
    const bool expected[4][4] = {
        {true, true, false, false},  // just released
        {false, true, false, false}, // released
        {false, false, true, false}, // pressed
        {false, false, true, true},  // just pressed
    };
    // In the table a Released trigger also matches just released and a Pressed trigger also
    // matches just pressed. The two just triggers match only their own phase.
    for (int s = 0; s < 4; ++s) {
        const InputStateTracker t = trackerIn(all[s]);
        for (int trig = 0; trig < 4; ++trig)
            EXPECT_EQ(t.matches(all[trig]), expected[s][trig]) << "state " << s << " trigger " << trig;
        // A value outside the four phases matches no phase.
        EXPECT_FALSE(t.matches(static_cast<InputPhase>(7)));
    }
    // The analog phase names are pinned to these integer values.
    EXPECT_EQ(static_cast<int>(InputPhase::JustStopped), -1);
    EXPECT_EQ(static_cast<int>(InputPhase::JustMoved), 2);
}

} // namespace

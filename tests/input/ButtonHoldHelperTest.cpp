#include "input/ButtonHoldHelper.hpp"

#include "engine/ui/Clickable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using brakmor::ButtonHoldHelper;
using engine::ui::ButtonState;
using engine::ui::Clickable;

namespace {

constexpr double kStep = 1.0 / 60;

/// Runs `updates` updates with the button pressed while `pressedAt(i)` holds (i from 1); returns the
/// updates that gave a step.
template <class Pressed>
std::vector<int> steps(ButtonHoldHelper& helper, Clickable& button, int updates, Pressed pressedAt,
                       double elapsed = kStep) {
    std::vector<int> fired;
    for (int i = 1; i <= updates; ++i) {
        button.setState(pressedAt(i) ? ButtonState::Pressed : ButtonState::Normal);
        if (helper.update(elapsed))
            fired.push_back(i);
    }
    return fired;
}

} // namespace

TEST(ButtonHoldHelper, AHeldButtonStepsAtOnceThenThirteenUpdatesLaterThenEveryFourth) {
    auto button = std::make_shared<Clickable>();
    ButtonHoldHelper helper(button);
    EXPECT_EQ(helper.delay(), 0.2);
    EXPECT_EQ(helper.frequency(), 0.05);
    // Update 1 sees no press (the timer is armed with the delay); the press lasts from update 2 on.
    const auto fired = steps(helper, *button, 40, [](int i) { return i >= 2; });
    // 0.2 s run out strictly after 13 more updates of 1/60 s; 0.05 s after 4 (3 leave it at 0).
    EXPECT_EQ(fired, (std::vector<int>{2, 15, 19, 23, 27, 31, 35, 39}));
}

TEST(ButtonHoldHelper, APressOfOneUpdateStepsOnceAndEachNewPressStepsAgain) {
    auto button = std::make_shared<Clickable>();
    ButtonHoldHelper helper(button);
    const auto fired =
        steps(helper, *button, 30, [](int i) { return i == 3 || i == 10 || i == 11 || i == 20; });
    EXPECT_EQ(fired, (std::vector<int>{3, 10, 20}));
}

TEST(ButtonHoldHelper, APressOnTheVeryFirstUpdateRepeatsOnTheNextBecauseTheTimerStartsAtZero) {
    auto button = std::make_shared<Clickable>();
    ButtonHoldHelper helper(button);
    const auto fired = steps(helper, *button, 8, [](int) { return true; });
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 6}));
}

TEST(ButtonHoldHelper, ATimerReachingExactlyZeroWaitsForTheNextUpdate) {
    auto button = std::make_shared<Clickable>();
    ButtonHoldHelper helper(button, 0.5, 0.5);
    // Quarter seconds are exact: 0.5 − 0.25 − 0.25 is 0, not below it.
    const auto fired = steps(
        helper, *button, 8, [](int i) { return i >= 2; }, 0.25);
    EXPECT_EQ(fired, (std::vector<int>{2, 5, 8}));
}

TEST(ButtonHoldHelper, HidingAHeldButtonStopsItsStepsAndSetsItBackToNormal) {
    auto button = std::make_shared<Clickable>();
    ButtonHoldHelper helper(button);
    button->setState(ButtonState::Pressed);
    EXPECT_TRUE(helper.update(kStep));
    button->hide();
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(helper.update(kStep)) << i;
        EXPECT_EQ(button->state(), ButtonState::Normal);
        EXPECT_FALSE(helper.held());
        button->setState(ButtonState::Pressed); // still held by the pointer
    }
    button->show();
    EXPECT_TRUE(helper.update(kStep)) << "shown again under a press: a new press";
}

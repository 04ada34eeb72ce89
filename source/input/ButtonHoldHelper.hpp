#pragma once

#include "engine/ui/Clickable.hpp"

#include <memory>

namespace brakmor {

/// Turns a layout button into an auto-repeating control. Polled once per step by its screen: `update` is
/// true in the step in which the button becomes pressed, then, while it stays pressed and visible, once
/// more when `delay` seconds have run out (strictly below 0) and after that every `frequency` seconds.
/// A hidden or released button returns it to idle; a hidden button still pressed is set back to normal.
/// Presses are counted by the button (`Clickable::pressesTaken`), not read off its state alone: a press
/// that begins and ends between two updates gives exactly one step, and several such presses one step
/// each, on consecutive updates.
/// Framework rule chosen here: "visible" is the button's own `visible` flag (its boxes are not asked).
class ButtonHoldHelper {
public:
    static constexpr double DEFAULT_DELAY = 0.2;
    static constexpr double DEFAULT_FREQUENCY = 0.05;

    explicit ButtonHoldHelper(std::shared_ptr<engine::ui::Clickable> button, double delay = DEFAULT_DELAY,
                              double frequency = DEFAULT_FREQUENCY);

    /// True when the owner should perform one step now.
    bool update(double elapsed);

    const std::shared_ptr<engine::ui::Clickable>& button() const { return button_; }
    double delay() const { return delay_; }
    double frequency() const { return frequency_; }
    bool held() const { return held_; }
    double timer() const { return timer_; }

private:
    std::shared_ptr<engine::ui::Clickable> button_;
    double delay_;
    double frequency_;
    bool held_ = false;
    double timer_ = 0;
    /// Presses the button took whose first step is still to come.
    int waiting_ = 0;
};

} // namespace brakmor

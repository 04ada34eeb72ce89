#include "input/ButtonHoldHelper.hpp"

#include <stdexcept>

namespace brakmor {

ButtonHoldHelper::ButtonHoldHelper(std::shared_ptr<engine::ui::Clickable> button, double delay,
                                   double frequency)
    : button_(std::move(button)), delay_(delay), frequency_(frequency) {
    if (!button_)
        throw std::invalid_argument("ButtonHoldHelper needs a button");
}

bool ButtonHoldHelper::update(double elapsed) {
    const bool visible = button_->visible;
    const bool pressed = button_->pressed();
    // Presses that began since the last update, counted by the button itself: one that also ended within
    // that step is never seen pressed here, yet gives its step like any other.
    waiting_ = visible ? waiting_ + button_->pressesTaken() : 0;
    if (waiting_ > 0) {
        // The step of a new press. When the press before it was still held at the last update, its
        // release and this press fell into one step with no idle update between: start the delay afresh.
        if (held_)
            timer_ = delay_;
        --waiting_;
        held_ = true;
        return true;
    }
    if (visible && pressed) {
        if (!held_) {
            // The step of the press itself; the timer keeps what the last idle step left in it.
            held_ = true;
            return true;
        }
        timer_ -= elapsed;
        if (timer_ < 0) {
            timer_ = frequency_;
            return true;
        }
    } else {
        timer_ = delay_;
        held_ = false;
    }
    if (!visible && pressed)
        button_->setState(engine::ui::ButtonState::Normal);
    return false;
}

} // namespace brakmor

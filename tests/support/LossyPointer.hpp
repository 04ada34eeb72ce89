#pragma once

#include "engine/InputState.hpp"
#include "engine/input/MouseButtonSync.hpp"

namespace testsupport {

/// The left mouse button as a window system reports it, with a release that can get lost on the way. The
/// event source keeps a record of the button of its own and reports only changes of it: a press while its
/// record holds the button is taken for a repeat and dropped (SDL does so). `poll` ends a poll of events
/// as the SDL display does, letting the button sync match the input to the device.
class LossyPointer {
public:
    explicit LossyPointer(engine::InputState& input) : input_(input) {}

    void moveTo(double x, double y) { input_.scriptMouseMove(x, y); }
    void press() {
        device_ = true;
        report(true);
    }
    /// Lets go of the button; a lost release never reaches the window.
    void release(bool lost = false) {
        device_ = false;
        if (!lost)
            report(false);
    }
    void poll() { sync_.match(input_, buttons(reported_), buttons(device_)); }

private:
    static engine::MouseButtonSync::Buttons buttons(bool left) { return {left ? 1u : 0u}; }
    void report(bool down) {
        if (reported_ == down)
            return;
        reported_ = down;
        input_.scriptButton(engine::MouseButton::Left, down);
    }

    engine::InputState& input_;
    engine::MouseButtonSync sync_;
    bool device_ = false;
    bool reported_ = false;
};

} // namespace testsupport

#pragma once

#include "engine/Key.hpp"
#include "engine/input/ActionInputDigital.hpp"

namespace engine {

/// A mouse button bound to a digital action; reads the framework's Mouse (see ActionInputDigital::matches).
class ActionInputDigitalMouseButton : public ActionInputDigital {
public:
    ActionInputDigitalMouseButton(MouseButton button, InputPhase trigger)
        : ActionInputDigital(InputDevice::Mouse, static_cast<int>(button), trigger), button_(button) {}

    MouseButton button() const { return button_; }
    bool check(const Action& action) override;

private:
    MouseButton button_;
};

} // namespace engine

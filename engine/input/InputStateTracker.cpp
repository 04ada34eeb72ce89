/*
 * Advances one input's phase on press and release calls and tests it against a trigger. A
 * just-phase lasts only until the next press or release call, which turns it into the steady phase
 * or the opposite just-phase.
 */
#include "engine/input/InputStateTracker.hpp"

namespace engine {

void InputStateTracker::press() {
    phase_ = pressed() ? InputPhase::Pressed : InputPhase::JustPressed;
}

void InputStateTracker::release() {
    phase_ = pressed() ? InputPhase::JustReleased : InputPhase::Released;
}

bool InputStateTracker::matches(InputPhase trigger) const {
    switch (trigger) {
    case InputPhase::JustReleased:
        return justReleased();
    case InputPhase::Released:
        return released();
    case InputPhase::Pressed:
        return pressed();
    case InputPhase::JustPressed:
        return justPressed();
    }
    return false;
}

} // namespace engine

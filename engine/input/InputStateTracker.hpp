#pragma once

#include "engine/input/InputPhase.hpp"

namespace engine {

/// One input that is pressed and released step by step. Pressing a pressed input keeps it pressed, pressing
/// a released one makes it just pressed; releasing a pressed input makes it just released, releasing a
/// released one keeps it released.
class InputStateTracker {
public:
    void press();
    void release();
    void reset() { phase_ = InputPhase::Released; }

    InputPhase phase() const { return phase_; }
    /// Pressed or just pressed.
    bool pressed() const { return phase_ == InputPhase::Pressed || phase_ == InputPhase::JustPressed; }
    /// Released or just released.
    bool released() const { return !pressed(); }
    bool justPressed() const { return phase_ == InputPhase::JustPressed; }
    bool justReleased() const { return phase_ == InputPhase::JustReleased; }

    /// Whether the state satisfies `trigger`: Pressed also holds when just pressed, Released also when just
    /// released; the just-states only hold for themselves. Unknown triggers never hold.
    bool matches(InputPhase trigger) const;

private:
    InputPhase phase_ = InputPhase::Released;
};

} // namespace engine

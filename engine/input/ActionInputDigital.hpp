#pragma once

#include "engine/input/ActionInput.hpp"

namespace engine {

/// The digital kind of action input: on or off, bound to a key, a button or a custom source.
class ActionInputDigital : public ActionInput {
public:
    using ActionInput::ActionInput;

    /// Whether a switch seen in one step's snapshot satisfies `trigger`. Pressed holds while it is down or
    /// went down during the step (a tap between two steps counts); Released is the opposite; the just-states
    /// hold in the step of the change. Unknown triggers never hold.
    static bool matches(InputPhase trigger, bool down, bool justPressed, bool justReleased);
};

} // namespace engine

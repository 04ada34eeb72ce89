#pragma once

namespace engine {

/// The state of one input, and the state an action input waits for (its trigger). Analog inputs use the
/// same values for their movement: just stopped, stopped, moved, just moved.
enum class InputPhase : int {
    JustReleased = -1,
    Released = 0,
    Pressed = 1,
    JustPressed = 2,

    JustStopped = JustReleased,
    Stopped = Released,
    Moved = Pressed,
    JustMoved = JustPressed,
};

} // namespace engine

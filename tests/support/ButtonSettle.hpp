#pragma once

#include "engine/GameHost.hpp"
#include "engine/Point.hpp"

namespace testsupport {

/// Steps until buttons take presses again after the last change of screen or overlay (the host's rule
/// against clicks meant for the screen before), as a player who looks before clicking. At most two
/// seconds of steps.
inline void stepUntilButtonsTakePresses(engine::GameHost& host) {
    for (int i = 0; i < 120 && !host.buttonsTakePresses(); ++i)
        host.step();
}

/// The same for a press at `at`, which may have to wait longer on the spot of the click that made the
/// change.
inline void stepUntilPressTakenAt(engine::GameHost& host, engine::Point at) {
    for (int i = 0; i < 120 && !host.takesPressAt(at); ++i)
        host.step();
}

} // namespace testsupport

#pragma once

#include "engine/GameHost.hpp"

namespace testsupport {

/// Steps until buttons take presses again after the last change of screen or overlay (the host's rule
/// against clicks meant for the screen before), as a player who looks before clicking. At most two
/// seconds of steps.
inline void stepUntilButtonsTakePresses(engine::GameHost& host) {
    for (int i = 0; i < 120 && !host.buttonsTakePresses(); ++i)
        host.step();
}

} // namespace testsupport

/*
 * Samples the first touch once per update and feeds its position, floored, into the analog
 * action's stored values.
 */
#include "input/ActionInputAnalogTouchPosition.hpp"

#include "engine/Globals.hpp"
#include "engine/input/Touch.hpp"

#include <cmath>

namespace brakmor {

ActionInputAnalogTouchPosition::ActionInputAnalogTouchPosition(engine::InputPhase trigger,
                                                               engine::AnalogAxis axis)
    : ActionInputAnalog(engine::InputDevice::Other, -1, trigger, axis) {}

void ActionInputAnalogTouchPosition::update() {
    // Starting from the stored position means that with no touch the same values are fed again. A
    // touch at (12.7, 40.2) feeds (12, 40).
    double nextX = x();
    double nextY = y();
    const engine::Globals* g = engine::Globals::find();
    if (const engine::TouchPoint* first = g && g->touch ? g->touch->first() : nullptr) {
        nextX = std::floor(first->x);
        nextY = std::floor(first->y);
    }
    updateValues(nextX, nextY);
}

} // namespace brakmor

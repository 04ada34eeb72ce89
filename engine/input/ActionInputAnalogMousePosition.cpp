/*
 * Feeds the mouse pointer's position from Globals into the analog input once per step. Without a
 * mouse, it feeds back the stored position, so the axes see no change (unless a stored value is
 * NaN).
 */
#include "engine/input/ActionInputAnalogMousePosition.hpp"

#include "engine/Globals.hpp"
#include "engine/input/Mouse.hpp"

namespace engine {

ActionInputAnalogMousePosition::ActionInputAnalogMousePosition(InputPhase trigger, AnalogAxis axis)
    : ActionInputAnalog(InputDevice::Mouse, -1, trigger, axis) {
    // With no Globals or no mouse at construction, the start stays at (0, 0).
    if (const Globals* g = Globals::find(); g && g->mouse)
        setStart(g->mouse->x(), g->mouse->y());
}

void ActionInputAnalogMousePosition::update() {
    const Globals* g = Globals::find();
    if (g && g->mouse)
        updateValues(g->mouse->x(), g->mouse->y());
    else
        updateValues(x(), y());
}

} // namespace engine

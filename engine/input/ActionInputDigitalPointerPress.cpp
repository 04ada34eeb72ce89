/*
 * Fires in a step when the mouse or any touch came down where the host accepts a press. It does
 * not consult the binding's trigger.
 */
#include "engine/input/ActionInputDigitalPointerPress.hpp"

#include "engine/Globals.hpp"

namespace engine {

bool ActionInputDigitalPointerPress::check(const Action&) {
    Globals* g = Globals::find();
    // With no Globals it never fires.
    if (!g)
        return false;
    const InputState& in = g->input();
    // The mouse is tried first, then each touch in order; any one accepted press is enough.
    if (in.mouseJustPressed() && g->takesPressAt({in.mouseX(), in.mouseY()}))
        return true;
    for (const TouchPoint& t : in.touches())
        if (t.justPressed && g->takesPressAt({t.x, t.y}))
            return true;
    return false;
}

} // namespace engine

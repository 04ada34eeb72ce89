/*
 * Checks a mouse button against the binding's trigger, reading the Mouse held by Globals.
 */
#include "engine/input/ActionInputDigitalMouseButton.hpp"

#include "engine/Globals.hpp"
#include "engine/input/Mouse.hpp"

namespace engine {

bool ActionInputDigitalMouseButton::check(const Action&) {
    const Globals* g = Globals::find();
    if (!g || !g->mouse)
        return matches(trigger(), false, false, false);
    const Mouse& m = *g->mouse;
    return matches(trigger(), m.pressed(button_), m.justPressed(button_), m.justReleased(button_));
}

} // namespace engine

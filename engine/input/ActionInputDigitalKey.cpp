/*
 * Checks a keyboard key against the binding's trigger, using the current input snapshot from
 * Globals.
 */
#include "engine/input/ActionInputDigitalKey.hpp"

#include "engine/Globals.hpp"

namespace engine {

bool ActionInputDigitalKey::check(const Action&) {
    Globals* g = Globals::find();
    if (!g)
        return matches(trigger(), false, false, false);
    const InputState& in = g->input();
    return matches(trigger(), in.keyDown(key_), in.keyJustPressed(key_), in.keyJustReleased(key_));
}

} // namespace engine

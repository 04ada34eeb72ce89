/*
 * Decides whether one step's snapshot of a switch (down, just pressed, just released) satisfies a
 * trigger phase.
 */
#include "engine/input/ActionInputDigital.hpp"

namespace engine {

bool ActionInputDigital::matches(InputPhase trigger, bool down, bool justPressed, bool justReleased) {
    switch (trigger) {
    case InputPhase::JustReleased:
        return justReleased;
    case InputPhase::Released:
        // A tap between two steps gives down false and justPressed true: Pressed holds for that
        // step, and Released does not.
        return !down && !justPressed;
    case InputPhase::Pressed:
        return down || justPressed;
    case InputPhase::JustPressed:
        return justPressed;
    }
    return false;
}

} // namespace engine

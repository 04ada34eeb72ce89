/*
 * Checks a digital action's trigger against all current touches. When the framework has no globals
 * or no touch input, it reads an empty list.
 */
#include "input/ActionInputDigitalTouch.hpp"

#include "engine/Globals.hpp"
#include "engine/input/Touch.hpp"

namespace brakmor {

using engine::InputPhase;
using engine::TouchPoint;

namespace {

const std::vector<TouchPoint>& currentTouches() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<TouchPoint> none;
    const engine::Globals* g = engine::Globals::find();
    return g && g->touch ? g->touch->list() : none;
}

} // namespace

ActionInputDigitalTouch::ActionInputDigitalTouch(InputPhase trigger)
    : ActionInputDigital(engine::InputDevice::Other, -1, trigger) {}

bool ActionInputDigitalTouch::check(const engine::Action&) {
    const auto& touches = currentTouches();
    switch (trigger()) {
    case InputPhase::JustReleased:
        return containsMatch(touches, [](const TouchPoint& t) { return t.justReleased; });
    case InputPhase::Released:
        // With no touches at all this is true, so released holds whenever nothing touches the
        // screen.
        return !containsMatch(touches, [](const TouchPoint& t) { return t.pressed || t.justPressed; });
    case InputPhase::Pressed:
        return containsMatch(touches, [](const TouchPoint& t) { return t.pressed || t.justPressed; });
    case InputPhase::JustPressed:
        return containsMatch(touches, [](const TouchPoint& t) { return t.justPressed; });
    }
    // Reached only for a trigger value outside the four phases.
    return false;
}

bool ActionInputDigitalTouch::containsMatch(const std::vector<TouchPoint>& touches,
                                            const std::function<bool(const TouchPoint&)>& test) {
    for (const auto& touch : touches)
        if (test(touch))
            return true;
    return false;
}

} // namespace brakmor

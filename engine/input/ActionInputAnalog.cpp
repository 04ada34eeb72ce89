/*
 * Tracks, per axis, whether a fed-in position changed, and matches the trigger against that.
 * updateValues compares each new coordinate with the stored one and presses or releases that
 * axis's tracker; check combines the trackers as axis_ selects.
 */
#include "engine/input/ActionInputAnalog.hpp"

#include <cmath>

namespace engine {

namespace {

bool changed(double next, double stored) {
    // A NaN on either side counts as moved: stored NaN and next 3 is a move, and so is NaN
    // followed by NaN.
    return std::isnan(next) || std::isnan(stored) || next != stored;
}

} // namespace

void ActionInputAnalog::updateValues(double x, double y) {
    if (changed(x, x_))
        xMoved_.press();
    else
        xMoved_.release();
    if (changed(y, y_))
        yMoved_.press();
    else
        yMoved_.release();
    // Stored only after the comparison, so the next step compares against this step's value.
    x_ = x;
    y_ = y;
}

bool ActionInputAnalog::check(const Action&) {
    const InputPhase t = trigger();
    switch (axis_) {
    case AnalogAxis::X:
        return xMoved_.matches(t);
    case AnalogAxis::Y:
        return yMoved_.matches(t);
    case AnalogAxis::Both:
        return xMoved_.matches(t) && yMoved_.matches(t);
    case AnalogAxis::Either:
        return xMoved_.matches(t) || yMoved_.matches(t);
    }
    // Reached only for an axis value outside the four listed.
    return false;
}

} // namespace engine

#pragma once

#include "engine/input/ActionInput.hpp"
#include "engine/input/AnalogAxis.hpp"
#include "engine/input/InputStateTracker.hpp"

namespace engine {

/// The analog kind of action input: a position fed in once per step (`updateValues`). Each axis has a
/// moved input that is pressed on a step in which that value changed and released otherwise; `check`
/// matches the trigger against the moved input of the axis (X, Y), of both (Both) or of either (Either).
/// The stored position starts at (0, 0) unless a derived input feeds another start.
class ActionInputAnalog : public ActionInput {
public:
    ActionInputAnalog(InputDevice device, int inputId, InputPhase trigger,
                      AnalogAxis axis = AnalogAxis::Either)
        : ActionInput(device, inputId, trigger), axis_(axis) {}

    AnalogAxis axis() const { return axis_; }
    /// The last position fed in.
    double x() const { return x_; }
    double y() const { return y_; }
    const InputStateTracker& xMoved() const { return xMoved_; }
    const InputStateTracker& yMoved() const { return yMoved_; }

    /// Records a new position: each moved input is pressed when its value differs from the stored one (a
    /// value that is not a number always differs) and released otherwise; then the position is stored.
    virtual void updateValues(double x, double y);

    bool check(const Action& action) override;

protected:
    /// Sets the stored position without moving (the start position of a derived input).
    void setStart(double x, double y) {
        x_ = x;
        y_ = y;
    }

private:
    AnalogAxis axis_;
    double x_ = 0, y_ = 0;
    InputStateTracker xMoved_, yMoved_;
};

} // namespace engine

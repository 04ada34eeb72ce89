#pragma once

#include "engine/input/Action.hpp"
#include "engine/input/ActionInputAnalog.hpp"

namespace engine {

/// A position action: triggered on a step in which one of its analog bindings fires; x and y are then that
/// binding's position (the first that fires, in binding order) and keep their values until it triggers
/// again. They start at the position of the binding added first (a mouse position binding: where the
/// pointer stands when it is made), and at (0, 0) before any binding.
class AnalogAction : public Action {
public:
    using Action::Action;

    AnalogAction& add(std::shared_ptr<ActionInputAnalog> input);
    /// The mouse pointer's position, firing by default on a step in which it moved on either axis.
    AnalogAction& addMousePosition(InputPhase trigger = InputPhase::Moved,
                                   AnalogAxis axis = AnalogAxis::Either);

    double x() const { return x_; }
    double y() const { return y_; }

protected:
    void fired(ActionInput& input) override;

private:
    double x_ = 0, y_ = 0;
};

} // namespace engine

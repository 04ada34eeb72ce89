/*
 * An analog action that keeps the position reported by the binding that last fired. The first
 * binding added sets x_ and y_ from its stored position; after that, each firing copies the firing
 * input's position.
 */
#include "engine/input/AnalogAction.hpp"

#include "engine/input/ActionInputAnalogMousePosition.hpp"

namespace engine {

AnalogAction& AnalogAction::add(std::shared_ptr<ActionInputAnalog> input) {
    // Only the first accepted binding sets the start; a null input, or a destroyed action, leaves
    // the position unchanged.
    if (input && inputCount() == 0 && !destroyed()) {
        x_ = input->x();
        y_ = input->y();
    }
    addInput(std::move(input));
    return *this;
}

AnalogAction& AnalogAction::addMousePosition(InputPhase trigger, AnalogAxis axis) {
    return add(std::make_shared<ActionInputAnalogMousePosition>(trigger, axis));
}

void AnalogAction::fired(ActionInput& input) {
    // Only analog inputs are ever bound here.
    auto& analog = static_cast<ActionInputAnalog&>(input);
    // The position stored by the input in the step in which it fired.
    x_ = analog.x();
    y_ = analog.y();
}

} // namespace engine

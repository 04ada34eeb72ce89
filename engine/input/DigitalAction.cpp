/*
 * Builds a digital action's bindings: each add call registers one digital input through
 * Action::addInput and returns the action, so key and mouse bindings can be chained in one
 * expression.
 */
#include "engine/input/DigitalAction.hpp"

#include "engine/input/ActionInputDigitalKey.hpp"
#include "engine/input/ActionInputDigitalMouseButton.hpp"

namespace engine {

DigitalAction& DigitalAction::add(std::shared_ptr<ActionInputDigital> input) {
    addInput(std::move(input));
    return *this;
}

DigitalAction& DigitalAction::addKey(Key key, InputPhase trigger) {
    return add(std::make_shared<ActionInputDigitalKey>(key, trigger));
}

DigitalAction& DigitalAction::addMouse(MouseButton button, InputPhase trigger) {
    return add(std::make_shared<ActionInputDigitalMouseButton>(button, trigger));
}

} // namespace engine

#pragma once

#include "engine/Key.hpp"
#include "engine/input/Action.hpp"
#include "engine/input/ActionInputDigital.hpp"

namespace engine {

/// An on/off action: triggered on a step in which one of its digital bindings fires.
class DigitalAction : public Action {
public:
    using Action::Action;

    DigitalAction& add(std::shared_ptr<ActionInputDigital> input);
    DigitalAction& addKey(Key key, InputPhase trigger);
    DigitalAction& addMouse(MouseButton button, InputPhase trigger);
};

} // namespace engine

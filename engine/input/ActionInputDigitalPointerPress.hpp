#pragma once

#include "engine/input/ActionInputDigital.hpp"

namespace engine {

/// "Click anywhere" for a digital action: fires in the step in which the left mouse button or a touch comes
/// down at a place where the host takes a press then (GameHost::takesPressAt), so such a screen follows the
/// same rules as buttons. Device other, no specific input, trigger JustPressed.
class ActionInputDigitalPointerPress : public ActionInputDigital {
public:
    ActionInputDigitalPointerPress() : ActionInputDigital(InputDevice::Other, -1, InputPhase::JustPressed) {}

    bool check(const Action& action) override;
};

} // namespace engine

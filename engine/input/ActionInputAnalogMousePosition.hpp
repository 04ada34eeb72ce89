#pragma once

#include "engine/input/ActionInputAnalog.hpp"

namespace engine {

/// The mouse pointer's position (whole logical playfield pixels) bound to an analog action. It starts at
/// the pointer's position when it is made, so it fires only once the pointer moves after that.
class ActionInputAnalogMousePosition : public ActionInputAnalog {
public:
    explicit ActionInputAnalogMousePosition(InputPhase trigger = InputPhase::Moved,
                                            AnalogAxis axis = AnalogAxis::Either);

    void update() override;
};

} // namespace engine

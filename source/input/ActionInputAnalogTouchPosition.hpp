#pragma once

#include "engine/input/ActionInputAnalog.hpp"

namespace brakmor {

/// Feeds the position of the first touch (whole logical playfield pixels) into an analog action. With no
/// touch it feeds the stored position again, so the position stays where the finger left and nothing
/// moves. `updateValues` is the analog kind's: a changed (or non-number) value presses that axis's moved
/// input, an unchanged one releases it. Device other, no specific input; the stored position starts at
/// (0, 0).
class ActionInputAnalogTouchPosition : public engine::ActionInputAnalog {
public:
    explicit ActionInputAnalogTouchPosition(engine::InputPhase trigger,
                                            engine::AnalogAxis axis = engine::AnalogAxis::Either);

    void update() override;
};

} // namespace brakmor

#pragma once

#include "engine/InputState.hpp"
#include "engine/input/ActionInputDigital.hpp"

#include <functional>
#include <vector>

namespace brakmor {

/// Makes a digital action respond to any touch: it fires when the step's touches satisfy its trigger
/// (just released: some touch was lifted; released: no touch is or went down; pressed: some touch is or
/// went down; just pressed: some touch went down). Device other, no specific input.
class ActionInputDigitalTouch : public engine::ActionInputDigital {
public:
    explicit ActionInputDigitalTouch(engine::InputPhase trigger);

    /// Reads the framework's touch list; the action is not used.
    bool check(const engine::Action& action) override;

    /// Whether `test` holds for some touch, tried in list order up to the first match.
    static bool containsMatch(const std::vector<engine::TouchPoint>& touches,
                              const std::function<bool(const engine::TouchPoint&)>& test);
};

} // namespace brakmor

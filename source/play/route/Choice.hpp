#pragma once

#include "play/route/ChoiceState.hpp"
#include "play/route/ChoiceType.hpp"

#include <memory>

namespace brakmor {

class AbstractRouteAction;

/// One triangular cell of the route map. Cells are made by ChoiceGrid::get and shared (the grid, the
/// route overlay's buttons and the confirmation hold the same object); coordinates, `up` and `type` never
/// change after creation.
struct Choice {
    ChoiceState state = ChoiceState::UNAVAILABLE;
    /// Column; left and right neighbours differ by 1.
    int x = 0;
    /// Row; rows grow downward on the screen.
    int y = 0;
    /// x + y is even: the triangle points up and its vertical neighbour is the cell below, else the one
    /// above.
    bool up = true;
    ChoiceType type = ChoiceType::DARK;
    /// What the route overlay offers on the cell; none until it is first offered, then the last rolled one.
    std::shared_ptr<AbstractRouteAction> action;
};

} // namespace brakmor

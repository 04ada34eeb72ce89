#pragma once

namespace brakmor {

/// The state of a route cell, in index order. Only ChoiceGrid::choose changes it.
enum class ChoiceState : int {
    /// On the player's path: the start cell and every picked cell. Final.
    CHOSEN = 0,
    /// Reachable now (a neighbour of the cell picked last); offered as a button.
    AVAILABLE = 1,
    /// Known but not reachable; every cell starts so; not drawn.
    UNAVAILABLE = 2,
    /// Was reachable and was not taken; never offered again. Final.
    DISABLED = 3,
    /// Reachable, but none of its neighbours is still unreachable: offered with the dead-end action until
    /// it is taken, also after later picks.
    PORTAL = 4,
};

} // namespace brakmor

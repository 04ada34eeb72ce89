#pragma once

namespace brakmor {

/// The kind of a route action, in index order.
enum class RouteActionType : int {
    BUFF = 0,
    DEBUFF = 1,
    NONE = 2,
    /// The dead end: the play screen sends the run into the dead-end stage when it applies one.
    PORTAL = 3,
};

} // namespace brakmor

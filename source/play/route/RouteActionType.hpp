#pragma once

namespace brakmor {

/// The kind of a route action, in index order: it gives the cell's symbol and the action's title.
enum class RouteActionType : int {
    /// An easier route: the action is in the player's favour ("+").
    BUFF = 0,
    /// A harder route ("-").
    DEBUFF = 1,
    /// A neutral route ("=").
    NONE = 2,
    /// The dead end ("?"): the play screen sends the run into the dead-end stage when it applies one.
    PORTAL = 3,
};

} // namespace brakmor

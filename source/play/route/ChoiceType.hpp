#pragma once

namespace brakmor {

/// The region of a route cell, in index order (rings around the start cell): it picks the stage's backdrop
/// and music, and the route map's images.
enum class ChoiceType : int {
    DARK = 0,
    SNOW = 1,
    GRASS = 2,
    SAND = 3,
    BOSS = 4,
};

} // namespace brakmor

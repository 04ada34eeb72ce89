#pragma once

namespace brakmor {

/// What the build phase can build: nothing selected, a small castle (one tile, 2 points) or a large castle
/// (2 × 2 tiles, 10 points).
enum class BuildType { NONE, SMALL, LARGE };

} // namespace brakmor

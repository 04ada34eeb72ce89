#pragma once

#include "engine/Point.hpp"
#include "engine/Sprite.hpp"

namespace brakmor {

/// One candidate of the ray hit test: a member whose box the ray enters, and where.
struct RayHit {
    /// From the ray's start to the entry point, as recorded.
    double distance = 0;
    engine::Sprite* object = nullptr;
    /// Pooled; walked along the ray by the fine stage, the hit pixel's position after a hit.
    engine::Point* point = nullptr;
    bool isPixelPerfectHit = false;
};

} // namespace brakmor

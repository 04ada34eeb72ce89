#pragma once

namespace engine {

/// A 2D point or vector in playfield pixels. Plain value; pooled copies come from PointPool.
struct Point {
    double x = 0;
    double y = 0;
};

} // namespace engine

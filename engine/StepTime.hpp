#pragma once

namespace engine {

/// Times summed from steps of 1/60 s drift by a few ulps (12 steps make 0.19999999999999998 s), so a
/// duration counts as reached within this margin: a 0.2 s countdown ends on exactly its 12th step.
inline constexpr double kTimeEpsilon = 1e-9;

inline bool timeReached(double elapsed, double duration) {
    return elapsed + kTimeEpsilon >= duration;
}

} // namespace engine

/*
 * One closed-form formula per curve, picked by a switch. `t` is not clamped, so values outside [0,
 * 1] pass through the formula unchanged.
 */
#include "engine/Ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {

double applyEase(Ease ease, double t) {
    constexpr double pi = std::numbers::pi;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        // Equal to 1 − (1 − t)², so t = 0.5 gives 0.75.
        return -t * (t - 2);
    case Ease::QuadInOut:
        return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::CubicIn:
        return t * t * t;
    case Ease::CubicOut: {
        const double u = t - 1;
        return 1 + u * u * u;
    }
    case Ease::CubicInOut:
        return t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::SineIn:
        return 1 - std::cos(t * pi / 2);
    case Ease::SineOut:
        return std::sin(t * pi / 2);
    case Ease::SineInOut:
        return -(std::cos(pi * t) - 1) / 2;
    }
    // Reached only by a value outside the enumerators, which falls back to linear.
    return t;
}

} // namespace engine

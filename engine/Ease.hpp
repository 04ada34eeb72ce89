#pragma once

namespace engine {

/// Easing curves for tweens: each maps 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut
};

/// The eased fraction for `t` in [0, 1].
double applyEase(Ease ease, double t);

} // namespace engine

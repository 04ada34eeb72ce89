#pragma once

#include <cstdint>

namespace engine {

/// A screen transition: a fade to `colour` when a screen is left (its outro) and from it when a screen
/// is entered (its intro), over `duration` seconds. A duration of 0 means no transition.
struct Transition {
    std::uint32_t colour = 0xFF000000;
    double duration = 0;

    static Transition fade(std::uint32_t colour, double seconds) { return Transition{colour, seconds}; }
    static Transition none() { return Transition{0, 0}; }
    bool active() const { return duration > 0; }

    /// The colour drawn over the screen at `fraction` (0 = clear, 1 = full colour).
    std::uint32_t colourAt(double fraction) const;
};

} // namespace engine

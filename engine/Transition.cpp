/*
 * Scales a transition colour's alpha byte by the fade fraction.
 */
#include "engine/Transition.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint32_t Transition::colourAt(double fraction) const {
    const double f = std::clamp(fraction, 0.0, 1.0);
    // 0xFF000000 at 0.5: 127.5 rounds to 128.
    const auto alpha = static_cast<std::uint32_t>(std::lround((colour >> 24) * f));
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

} // namespace engine

#pragma once

namespace engine {

/// Per-channel colour change of a sprite: each channel becomes value × multiplier + offset (offsets in
/// 0..255 units, may be negative), clamped to 0..255.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;
};

} // namespace engine

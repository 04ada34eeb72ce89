#pragma once

#include "Palette.hpp"

namespace assetgen {

/// The regions of the route map, in the game's order; each has its own palette, used by its backdrop and
/// its route cells.
enum class Region { Dark, Snow, Grass, Sand, Boss };

/// Ground ramp of a region, dark to light.
inline const Palette& groundRamp(Region r) {
    static const Palette ramps[] = {
        {hex(0x0c0a14), hex(0x15121f), hex(0x1d1a2c), hex(0x262238), hex(0x302b45), hex(0x3b3553)},
        {hex(0x8796bb), hex(0xa3b2d2), hex(0xbecce4), hex(0xd6e1f1), hex(0xe9f0f9), hex(0xf8fbff)},
        {hex(0x24512b), hex(0x2d6332), hex(0x38763a), hex(0x458a41), hex(0x559d47), hex(0x6aae50)},
        {hex(0xb07a42), hex(0xc18c4e), hex(0xd09e5c), hex(0xdcb06c), hex(0xe6c07e), hex(0xefd195)},
        {hex(0x0d0507), hex(0x17090c), hex(0x210d11), hex(0x2c1217), hex(0x38171c), hex(0x461c21)},
    };
    return ramps[static_cast<int>(r)];
}

/// The region's signature colour (route cells, accents), dark to light. The boss region's is the sea.
inline const Palette& accentRamp(Region r) {
    static const Palette ramps[] = {
        {hex(0x1f1836), hex(0x3a2c66), hex(0x5a47a0), hex(0x8070d0), hex(0xb4a8f0)},
        {hex(0x2c4a78), hex(0x4a78b0), hex(0x78aee0), hex(0xaed6f6), hex(0xe8f6ff)},
        {hex(0x1c4a24), hex(0x2e7a30), hex(0x4eaa3c), hex(0x86d65a), hex(0xc8f090)},
        {hex(0x6a3a14), hex(0xa8602a), hex(0xd8903c), hex(0xf0c060), hex(0xfff0b0)},
        {hex(0x0a2838), hex(0x124a60), hex(0x1e7890), hex(0x38aac0), hex(0x90e4f0)},
    };
    return ramps[static_cast<int>(r)];
}

} // namespace assetgen

#pragma once

#include "AudioBuffer.hpp"

namespace assetgen {

/// The laser's hum: exactly one second that loops without a seam (every partial and every modulation
/// completes whole cycles, and the noise is filtered as a periodic signal).
AudioBuffer laserLoop(int rate);

/// A short blast: a falling thump, a burst of noise closing down and a few crackles.
AudioBuffer explosionSound(int rate);

/// A sandy shovel or pat sound for building on the beach; `variant` 1 to 5 gives five different ones
/// (a dig, a double pat, a quick scoop, a trickle, a dig and a pour).
AudioBuffer sandSound(int rate, int variant);

} // namespace assetgen

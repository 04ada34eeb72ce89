#pragma once

#include "AudioBuffer.hpp"

#include <vector>

namespace assetgen {

/// Encodes the buffer as Ogg Vorbis (variable bit rate at `quality`, -0.1 to 1). Throws on failure.
std::vector<unsigned char> encodeOgg(const AudioBuffer& audio, float quality);

} // namespace assetgen

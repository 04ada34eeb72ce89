#pragma once

#include "engine/assets/AssetBytes.hpp"

#include <string>

namespace engine {

/// Sounds and music are Ogg Vorbis, read with the Vorbis decoder that the mixer plays them with. Checks
/// that `bytes` open with that decoder: an Ogg stream whose Vorbis headers (format, comments, codebooks)
/// read. Bytes after the end of the stream (the padding of a pack slot) are ignored, as the decoder ignores
/// them; damage inside the audio is not looked for (the decoder skips a damaged page when it plays). No
/// sample is decoded and nothing is kept: the decoder is closed again. Throws std::runtime_error naming
/// `what` when the bytes do not open.
void checkAudio(const AssetBytes& bytes, const std::string& what);

} // namespace engine

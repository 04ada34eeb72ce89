#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// Walks the chunks of a PNG file and says what keeps it from holding together, or nothing when it does:
/// after the signature, every chunk's length, type, data and CRC lie wholly inside the bytes, its length
/// is at most 2^31 - 1 and its type is four ASCII letters, and the walk reaches an IEND chunk. Bytes after
/// IEND (a pack slot's padding) are not looked at. CRC values are not compared: the decoder checks them
/// itself; what it cannot survive is a chunk that runs past the end of the bytes.
std::optional<std::string> findPngChunkFault(const void* bytes, std::size_t size);

} // namespace engine

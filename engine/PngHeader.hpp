#pragma once

#include <cstddef>
#include <optional>

namespace engine {

/// The size a PNG file claims in its header (the IHDR chunk that must follow the signature), read
/// without decoding anything; nothing when the bytes do not start with a PNG signature and IHDR.
struct PngSize {
    long width = 0;
    long height = 0;
};
std::optional<PngSize> readPngSize(const void* bytes, std::size_t size);

} // namespace engine

/*
 * Reads the width and height from the fixed header positions of PNG bytes, without walking chunks
 * or decoding pixels.
 */
#include "engine/PngHeader.hpp"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

long bigEndian(const unsigned char* at) {
    return static_cast<long>((std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
                             (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]});
}

} // namespace

std::optional<PngSize> readPngSize(const void* bytes, std::size_t size) {
    // Signature (8), IHDR length (4) = 13, "IHDR" (4), width (4), height (4).
    if (size < 24)
        return std::nullopt;
    const auto* at = static_cast<const unsigned char*>(bytes);
    // A valid IHDR always has a data length of 13, so any other value means the header is not the
    // expected one.
    if (std::memcmp(at, kSignature, sizeof kSignature) != 0 || bigEndian(at + 8) != 13 ||
        std::memcmp(at + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // The width is stored at byte 16 and the height at byte 20, both big-endian.
    return PngSize{bigEndian(at + 16), bigEndian(at + 20)};
}

} // namespace engine

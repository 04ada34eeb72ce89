/*
 * Checks the chunk structure of PNG bytes: the signature first, then each chunk's header and its
 * claimed extent in turn, until an IEND chunk ends the walk or a fault is named. Each fault
 * message names the chunk and its byte offset, so a broken file can be located.
 */
#include "engine/PngChunks.hpp"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t bigEndian(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}

bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<std::string> findPngChunkFault(const void* bytes, std::size_t size) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return "it does not start with the PNG signature";
    std::size_t at = sizeof kSignature;
    for (;;) {
        const std::string where = "the chunk at byte " + std::to_string(at);
        // The loop keeps `at` no greater than `size`, because a chunk is only stepped over once
        // its whole length fits in what is left, so this never wraps.
        const std::size_t left = size - at;
        if (left == 0)
            return "it ends without an IEND chunk";
        if (left < 8)
            return "it ends inside the length and type of " + where;
        const std::uint32_t length = bigEndian(data + at);
        const unsigned char* type = data + at + 4;
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3]))
            return where + " has no valid type";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        const std::string chunk = "the " + name + " chunk at byte " + std::to_string(at);
        // The limit comes from the format; any larger length is rejected before the size check.
        if (length > kMaxChunkLength)
            return chunk + " claims " + std::to_string(length) + " bytes, beyond the format's limit";
        // Length, type, data and CRC.
        const std::uint64_t whole = 12 + std::uint64_t{length};
        // A chunk that claims more bytes than remain is the case the decoder cannot survive, so
        // the message reports both counts.
        if (whole > left)
            return "it ends inside " + chunk + ", which needs " + std::to_string(whole) + " bytes and has " +
                   std::to_string(left);
        // The walk stops at the first IEND and does not look at anything after it.
        if (name == "IEND")
            return std::nullopt;
        at += static_cast<std::size_t>(whole);
    }
}

} // namespace engine

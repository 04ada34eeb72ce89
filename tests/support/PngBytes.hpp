#pragma once

#include "ScratchDir.hpp"
#include "engine/Image.hpp"
#include "engine/ImageIO.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

/// The PNG file bytes of `image`, written through the engine's PNG writer (into a scratch folder that goes).
inline std::string pngBytes(const engine::Image& image) {
    const ScratchDir scratch;
    const auto path = scratch.path() / "image.png";
    engine::savePng(image, path.string());
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Only the start of a PNG file: its signature and an IHDR chunk claiming `width` × `height` (8-bit RGBA),
/// with no image data after it. A decoder that trusted the header would size its buffers from it.
inline std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((side >> shift) & 0xFF));
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0'); // the chunk's CRC, never reached
    return bytes;
}

/// A PNG chunk as it lies in a file: length, type, data and its CRC (over type and data).
inline std::string pngChunk(const std::string& type, const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : type + data) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFF;
    std::string chunk;
    const auto bigEndian = [&chunk](std::uint32_t word) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<char>((word >> shift) & 0xFF));
    };
    bigEndian(static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    bigEndian(crc);
    return chunk;
}

/// Where the IHDR chunk of a PNG file ends: signature (8) and IHDR (12 + 13).
inline constexpr std::size_t kPngAfterHeader = 33;

} // namespace testsupport

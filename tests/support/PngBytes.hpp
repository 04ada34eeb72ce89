#pragma once

#include "engine/Image.hpp"
#include "engine/ImageIO.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace testsupport {

/// The PNG file bytes of `image`, written through the engine's PNG writer (into a scratch file that goes).
inline std::string pngBytes(const engine::Image& image) {
    static std::atomic<int> serial{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("brakmor_png_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".png");
    engine::savePng(image, path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    return bytes;
}

} // namespace testsupport

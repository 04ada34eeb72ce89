#pragma once

#include "engine/ImageIO.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace assets_test {

/// The asset tests' scratch folder: the shared one (a fresh mkdtemp folder, removed afterwards).
using TempDir = testsupport::ScratchDir;

/// The bytes of a PNG of the given size whose pixel (0, 0) is `corner`.
inline std::string pngBytes(const TempDir& dir, int width, int height, std::uint32_t corner) {
    engine::Image image(width, height, 0xFF000000);
    image.setPixel(0, 0, corner);
    const auto path = (dir.path() / "scratch.png").string();
    engine::savePng(image, path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

/// Polls until no load is left; returns the number of polls (fails the test past `limit`).
inline int pollUntilIdle(engine::AssetRegistry& registry, int limit = 1000) {
    int polls = 0;
    while (registry.loading() && polls < limit) {
        registry.poll();
        ++polls;
    }
    EXPECT_FALSE(registry.loading()) << "loads still running after " << limit << " polls";
    return polls;
}

} // namespace assets_test

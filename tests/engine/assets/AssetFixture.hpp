#pragma once

#include "engine/ImageIO.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace assets_test {

/// A fresh folder per test (tests run as parallel processes), removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("brakmor_assets_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// The folder as an asset root ("…/").
    std::string root() const { return path_.string() + "/"; }

    void write(const std::string& relative, const std::string& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path path_;
};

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

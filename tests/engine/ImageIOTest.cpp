#include "engine/ImageIO.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(ImageIO, PngRoundTripKeepsStraightAlphaAndRejectsGarbage) {
    engine::Image image(3, 2, 0x00000000);
    image.setPixel(0, 0, 0xFF102030);
    image.setPixel(2, 1, 0x80FF0000);
    const auto path = (std::filesystem::temp_directory_path() / "brakmor_imageio_test.png").string();
    engine::savePng(image, path);

    auto back = engine::loadImageFile(path);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(back->pixel(2, 1), 0x80FF0000u);
    EXPECT_EQ(back->pixel(1, 0) >> 24, 0u);

    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THROW(engine::decodeImage(bytes.data(), bytes.size() / 3, "short.png"), std::runtime_error);
    std::filesystem::remove(path);
}

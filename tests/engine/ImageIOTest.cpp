#include "engine/ImageIO.hpp"
#include "support/PngBytes.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(ImageIO, PngRoundTripKeepsStraightAlphaAndRejectsGarbage) {
    engine::Image image(3, 2, 0x00000000);
    image.setPixel(0, 0, 0xFF102030);
    image.setPixel(2, 1, 0x80FF0000);
    const testsupport::ScratchDir scratch;
    const auto path = (scratch.path() / "image.png").string();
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
}

TEST(ImageIO, TheHeaderIsCheckedBeforeDecodingAndOversizedImagesAreRefused) {
    // Files that are only a header: a decoder that went on would fail on the missing data instead (or
    // allocate the claimed size first), so the error says what refused them.
    struct Case {
        std::uint32_t width, height;
        const char* message;
    };
    const Case cases[] = {
        {60000, 60000, "claims 60000 x 60000 pixels"},
        {8193, 1, "claims 8193 x 1 pixels"},
        {1, 8193, "claims 1 x 8193 pixels"},
        {0xFFFFFFFF, 1, "claims 4294967295 x 1 pixels"},
        {0, 16, "claims 0 x 16 pixels"},
    };
    for (const Case& c : cases) {
        const std::string header = testsupport::pngHeaderOnly(c.width, c.height);
        try {
            engine::decodeImage(header.data(), header.size(), "assets/images/huge.png");
            ADD_FAILURE() << "decoded " << c.message;
        } catch (const std::runtime_error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("assets/images/huge.png"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }

    // Not a PNG at all (formats other than PNG are not decoded), or cut inside the header.
    const std::string full = testsupport::pngBytes(engine::Image(2, 2, 0xFF000000));
    const std::string bmp = "BM" + std::string(60, '\0');
    for (const std::string& bytes : {bmp, full.substr(0, 20), std::string("GIF89a")}) {
        try {
            engine::decodeImage(bytes.data(), bytes.size(), "odd.png");
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("odd.png: it is not a PNG file"), std::string::npos)
                << e.what();
        }
    }

    // The limit itself is allowed.
    const std::string wide = testsupport::pngBytes(engine::Image(engine::kMaxImageSide, 1, 0xFF102030));
    EXPECT_EQ(engine::decodeImage(wide.data(), wide.size(), "wide.png")->width(), engine::kMaxImageSide);

    // Files go through the same check.
    const testsupport::ScratchDir scratch;
    const auto path = scratch.write("huge.png", testsupport::pngHeaderOnly(60000, 60000)).string();
    try {
        engine::loadImageFile(path);
        ADD_FAILURE() << "decoded the file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": its header claims 60000 x 60000"), std::string::npos)
            << e.what();
    }
}

/*
 * Tests that a Graphic cuts its shared Image into equal frames, read row by row, and answers alpha
 * queries from per-frame masks that follow later pixel writes. A frame size of zero, omitted or
 * larger than the image falls back to the whole image. Each makeSolid call gives its graphic a
 * separate image.
 */
#include "engine/Graphic.hpp"
#include "engine/Canvas.hpp"

#include <gtest/gtest.h>

using engine::Graphic;
using engine::Image;

TEST(Graphic, FramesRunLeftToRightThenTopToBottomWithAMaskEach) {
    // 3 x 2 frames of 2 x 2; frame f carries alpha 10·f + (pixel index) so every mask byte is distinct.
    auto image = std::make_shared<Image>(6, 4);
    // A 6 x 4 image cut into 2 x 2 frames gives 3 columns and 2 rows, so 6 frames.
    Graphic graphic(image, 2, 2);
    ASSERT_EQ(graphic.frameCount(), 6);
    for (int f = 0; f < 6; ++f) {
        const engine::RectI r = graphic.frameRect(f);
        // Frame 4, for example, sits at column 4 % 3 = 1 and row 4 / 3 = 1, so its rect starts at
        // (2, 2).
        EXPECT_EQ(r.x, (f % 3) * 2);
        EXPECT_EQ(r.y, (f / 3) * 2);
        // Alpha is the top byte of the pixel, so pixel (1, 1) of frame 4 gets alpha 10·4 + 3 = 43
        // over a fixed colour.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                image->setPixel(r.x + x, r.y + y,
                                static_cast<std::uint32_t>(10 * f + y * 2 + x) << 24 | 0x123456);
    }
    // The masks are read only after every pixel is written, so they must reflect writes made after
    // the Graphic was built.
    for (int f = 0; f < 6; ++f) {
        const std::uint8_t* mask = graphic.mask(f);
        for (int i = 0; i < 4; ++i) {
            // Mask bytes run row by row within the frame, so index i is pixel (i % 2, i / 2), the
            // same pixel the alphaAt call reads.
            EXPECT_EQ(mask[i], 10 * f + i);
            EXPECT_EQ(graphic.alphaAt(f, i % 2, i / 2), 10 * f + i);
        }
    }
    // Index 6 is one past the last frame; out-of-range frames and coordinates read as alpha 0
    // instead of failing.
    EXPECT_EQ(graphic.alphaAt(6, 0, 0), 0) << "no such frame";
    EXPECT_EQ(graphic.alphaAt(0, 2, 0), 0) << "outside the frame, though inside the image";
    EXPECT_EQ(graphic.alphaAt(0, -1, 0), 0);
}

TEST(Graphic, MasksFollowDrawingIntoTheImage) {
    // Drawing through a Canvas and writing a single pixel must each show up in the next alpha read
    // with no step in between.
    auto graphic = Graphic::makeSolid(8, 8, 0x00000000);
    EXPECT_EQ(graphic->alphaAt(0, 3, 3), 0);
    engine::Canvas(*graphic->image()).fillRect(2, 2, 4, 4, 0xFF00FF00);
    EXPECT_EQ(graphic->alphaAt(0, 3, 3), 255);
    graphic->image()->setPixel(3, 3, 0x40000000);
    EXPECT_EQ(graphic->alphaAt(0, 3, 3), 0x40);
}

TEST(Graphic, FrameSizeFallsBackToTheImage) {
    auto image = std::make_shared<Image>(21, 15);
    EXPECT_EQ(Graphic(image).frameCount(), 1);
    // A frame size of 0 x 0 means the whole 21-pixel-wide image.
    EXPECT_EQ(Graphic(image, 0, 0).frameWidth(), 21);
    Graphic tooLarge(image, 40, 40);
    EXPECT_EQ(tooLarge.frameWidth(), 21);
    EXPECT_EQ(tooLarge.frameHeight(), 15);
    EXPECT_EQ(tooLarge.frameCount(), 1);
    // Three button states stacked from top to bottom.
    Graphic states(std::make_shared<Image>(50, 129), 50, 43);
    EXPECT_EQ(states.frameCount(), 3);
    EXPECT_EQ(states.frameRect(2).y, 86);
    // Two makeSolid calls must not share one image, so drawing into one graphic cannot change the
    // other.
    EXPECT_NE(Graphic::makeSolid(2, 2)->image(), Graphic::makeSolid(2, 2)->image());
}

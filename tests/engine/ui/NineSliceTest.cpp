/*
 * Tests nine-slice stretching: the corners are copied unchanged, the edges and middle stretch, and
 * a frame rectangle cuts the source before the slice is applied. numbered() encodes each source
 * pixel's x in bits 8 to 15 and its y in the low byte, so a test can read from an output pixel
 * which source pixel was copied there. The fixture test then draws a nine-sliced button on a
 * headless host and compares its corners in the frame with the source image.
 */
#include "UiFixture.hpp"

#include "engine/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/NineSlice.hpp"

#include <gtest/gtest.h>

using engine::Image;
using engine::ui::NineSlice;
using engine::ui::SliceRect;

namespace {

/// A source whose every pixel has its own colour: 0xFF00XXYY.
Image numbered(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(
                x, y, 0xFF000000u | (static_cast<std::uint32_t>(x) << 8) | static_cast<std::uint32_t>(y));
    return image;
}

TEST(NineSlice, CornersStayPixelForPixelAndEdgesStretchAlongTheirLength) {
    const Image source = numbered(9, 10);
    // The source is 9 by 10, so the bottom corner covers rows 7 to 9; in the 20 by 15 output the
    // right corner starts at column 17 and the bottom one at row 12.
    const SliceRect slice{3, 2, 6, 7}; // corners: 3 wide left and right, 2 high on top, 3 below
    const auto out = NineSlice::stretch(source, {}, slice, 20, 15);
    ASSERT_EQ(out->width(), 20);
    ASSERT_EQ(out->height(), 15);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(out->pixel(x, y), source.pixel(x, y));                      // top left
            EXPECT_EQ(out->pixel(17 + x, y), source.pixel(6 + x, y));             // top right
            EXPECT_EQ(out->pixel(x, 12 + (y % 3)), source.pixel(x, 7 + (y % 3))); // bottom left
        }
    for (int y = 12; y < 15; ++y)
        for (int x = 17; x < 20; ++x)
            EXPECT_EQ(out->pixel(x, y), source.pixel(x - 11, y - 5)); // bottom right
    // The top edge takes only the source's top-edge columns, in order.
    int last = 3;
    // The 14 top-edge output columns 3 to 16 come from source columns 3 to 5, never out of order;
    // last reaching 5 shows the whole middle was used.
    for (int x = 3; x < 17; ++x) {
        const int sx = static_cast<int>((out->pixel(x, 0) >> 8) & 0xFF);
        EXPECT_GE(sx, last);
        EXPECT_LT(sx, 6);
        EXPECT_EQ(out->pixel(x, 0) & 0xFF, 0u);
        last = sx;
    }
    EXPECT_EQ(last, 5) << "the whole middle is used";
}

TEST(NineSlice, ATargetSmallerThanTwoCornersKeepsTheOuterPixels) {
    const Image source = numbered(9, 10);
    // The top corner takes 4 rows and the bottom corner rows 6 to 9; with only 4 target rows, each
    // keeps its 2 outer rows: 0, 1 on top and 8, 9 below.
    const auto out = NineSlice::stretch(source, {}, SliceRect{3, 4, 6, 6}, 9, 4); // corners 4 + 4 rows > 4
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(out->pixel(x, 0) & 0xFF, 0u);
        EXPECT_EQ(out->pixel(x, 1) & 0xFF, 1u);
        EXPECT_EQ(out->pixel(x, 2) & 0xFF, 8u);
        EXPECT_EQ(out->pixel(x, 3) & 0xFF, 9u);
    }
    // A zero-width target gives an empty image.
    EXPECT_EQ(NineSlice::stretch(source, {}, SliceRect{3, 4, 6, 6}, 0, 5)->width(), 0);
}

TEST(NineSlice, TheFrameRectangleCutsTheSourceAndTheSliceIsClampedToIt) {
    const Image source = numbered(20, 10);
    // The frame is the right half of the source; the slice lying outside it is clamped, so the
    // output corners are the frame's corners: (0,0) from (10,0) and (11,9) from (19,9).
    const auto out = NineSlice::stretch(source, {10, 0, 10, 10}, SliceRect{-5, 2, 40, 8}, 12, 10);
    EXPECT_EQ(out->pixel(0, 0), source.pixel(10, 0));
    EXPECT_EQ(out->pixel(11, 9), source.pixel(19, 9));
}

class NineSliceButton : public uitest::UiFixture {};

TEST_F(NineSliceButton, TheDrawnButtonShowsTheImagesCornersUnchanged) {
    auto screen = std::make_shared<engine::Screen>();
    screen->backgroundColour = 0xFF000000;
    host->start(screen);
    // The button is drawn at (100, 60), so the frame reads it at that offset.
    auto button = std::make_shared<engine::ui::Button>(100, 60, "Go", nullptr, false);
    button->loadNineSlice("assets/images/button.png", {13, 16, 24, 32}, 80, 30);
    screen->add(button);
    host->draw();
    const Image frame = host->readFrame();
    const auto source = host->globals().assets->image("assets/images/button.png");
    // 30 rows are fewer than the two 16-row corners: each keeps 15 rows, its outer ones.
    int compared = 0;
    // The source indexes 37 - x and 47 - y count from its far edges, so the right and bottom
    // corners are compared mirrored.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 13; ++x) {
            const auto check = [&](int fx, int fy, int sx, int sy) {
                const std::uint32_t s = source->pixel(sx, sy);
                // Only opaque source pixels are compared, since others blend with the black
                // background.
                if ((s >> 24) != 0xFF)
                    return;
                ++compared;
                EXPECT_EQ(frame.pixel(fx, fy), s) << fx << "," << fy;
            };
            check(100 + x, 60 + y, x, y);                     // top left
            check(100 + 79 - x, 60 + y, 37 - x, y);           // top right
            check(100 + x, 60 + 29 - y, x, 47 - y);           // bottom left
            check(100 + 79 - x, 60 + 29 - y, 37 - x, 47 - y); // bottom right
        }
    // Up to 4 × 15 × 13 = 780 pixels can be checked; more than 400 ensures the comparison was not
    // mostly skipped.
    EXPECT_GT(compared, 400);
}

} // namespace

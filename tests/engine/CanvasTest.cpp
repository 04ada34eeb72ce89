/*
 * Exercises a canvas drawing onto an image. Thick lines cover a band of rows around their path.
 * Rectangle outlines straddle their edges. Gradients hit their end colours exactly on the first
 * and last row or column. Fills overwrite pixels, clipped to the image, while lines blend over
 * what is there. Drawing also raises the image's version counter.
 */
#include "engine/Canvas.hpp"

#include <gtest/gtest.h>

using engine::Canvas;
using engine::Image;

namespace {
// Pixels are packed as ARGB, so the top byte is the alpha.
std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}
} // namespace

TEST(Canvas, ThickLineCoversPixelsWithinHalfItsThickness) {
    // The power meter's bottom segment at full length.
    Image meter(60, 54, 0xFFFFFFFF);
    Canvas canvas(meter);
    canvas.clear(0);
    // Taken after the clear so that only the line's change is measured.
    const auto version = meter.version();
    // With thickness 2, the line along y = 48 must fill exactly rows 47 and 48 between x 19 and
    // 41. The ends must stay short of x 16 and 43.
    canvas.drawLine(19, 48, 41, 48, 0xFF0000FF, 2);
    EXPECT_GT(meter.version(), version);
    for (int x = 19; x < 41; ++x) {
        EXPECT_EQ(meter.pixel(x, 47), 0xFF0000FFu) << x;
        EXPECT_EQ(meter.pixel(x, 48), 0xFF0000FFu) << x;
        EXPECT_EQ(meter.pixel(x, 46), 0u) << x;
        EXPECT_EQ(meter.pixel(x, 49), 0u) << x;
    }
    EXPECT_EQ(meter.pixel(16, 48), 0u);
    EXPECT_EQ(meter.pixel(43, 48), 0u);

    // A slanted side: its midpoint is covered, a point 3 pixels beside it is not.
    canvas.drawLine(23, 17, 13, 36, 0xFF0000FF, 2);
    EXPECT_EQ(meter.pixel(17, 26), 0xFF0000FFu);
    EXPECT_EQ(meter.pixel(21, 26), 0u);
}

TEST(Canvas, RectangleOutlineIsCentredOnTheEdges) {
    // The build panel's option highlight: thickness 2 from (1, 1), 272 x 58 on a 274 x 60 image.
    Image highlight(274, 60, 0);
    // The edges lie at x 1 and 273 and at y 1 and 59. Thickness 2 centred on them covers columns 0
    // to 1 and 272 to 273, and rows 0 to 1 and 58 to 59. Column 2, column 271, row 2 and row 57
    // stay clear.
    Canvas(highlight).drawRect(1, 1, 272, 58, 0xFFFFFFFF, 2);
    for (auto [x, y] :
         {std::pair{0, 0}, {1, 1}, {273, 59}, {272, 58}, {100, 0}, {100, 1}, {0, 30}, {273, 30}})
        EXPECT_EQ(highlight.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {271, 57}, {100, 2}, {100, 57}, {136, 30}})
        EXPECT_EQ(highlight.pixel(x, y), 0u) << x << "," << y;
}

TEST(Canvas, GradientRunsFromTheFirstToTheLastRowOrColumn) {
    Image panel(284, 4, 0);
    Canvas canvas(panel);
    canvas.fillRect(0, 0, 274, 4, 0xFF000000);
    // With false the gradient varies across the ten columns 274 to 283, from opaque black at the
    // first to transparent at the last. Column 278 is therefore 4 of 9 steps along.
    canvas.drawGradient(274, 0, 10, 4, 0xFF000000, 0x00000000, false);
    EXPECT_EQ(panel.pixel(273, 2), 0xFF000000u);
    EXPECT_EQ(panel.pixel(274, 2), 0xFF000000u);
    EXPECT_EQ(alphaOf(panel.pixel(278, 2)), 142u); // 255 · (1 − 4/9), rounded
    EXPECT_EQ(panel.pixel(283, 2), 0u);

    Image column(1, 3, 0);
    // The default direction varies down the rows. The middle of three rows is halfway, so 0xFF and
    // 0x00 meet at 0x80 in both red and blue.
    Canvas(column).drawGradient(0, 0, 1, 3, 0xFFFF0000, 0xFF0000FF);
    EXPECT_EQ(column.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(column.pixel(0, 1), 0xFF800080u);
    EXPECT_EQ(column.pixel(0, 2), 0xFF0000FFu);
}

TEST(Canvas, FillsReplaceAndDrawsBlend) {
    Image image(4, 4, 0xFFFF0000);
    Canvas canvas(image);
    // Only the part of the rectangle at (-2, -2) that falls inside the image, pixels 0 to 1 in
    // each direction, is written. It is written even though the colour is fully transparent.
    canvas.fillRect(-2, -2, 4, 4, 0x00000000);
    EXPECT_EQ(image.pixel(1, 1), 0u) << "fillRect replaces, clipped to the image";
    EXPECT_EQ(image.pixel(2, 2), 0xFFFF0000u);
    // A line at alpha 0x80 over opaque red brings red down to 0x7F and blue up to 0x80, and the
    // result stays opaque.
    canvas.drawLine(0, 3.5, 4, 3.5, 0x800000FF, 1);
    EXPECT_EQ(image.pixel(2, 3), 0xFF7F0080u) << "half blue over red";
    // Row 0 is the one the fill above made transparent.
    canvas.drawLine(0, 0.5, 4, 0.5, 0x800000FF, 1);
    EXPECT_EQ(image.pixel(0, 0), 0x800000FFu) << "over a transparent pixel the colour stays";
}

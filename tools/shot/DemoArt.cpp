/*
 * Draws simple procedural images, each returned as a new shared engine::Image: a shaded disc, a
 * square tile with a border and a diagonal notch, and a framed panel with bevelled edges and
 * clipped corners. Pixels outside a shape stay 0.
 */
#include "DemoArt.hpp"

#include <algorithm>
#include <cmath>

namespace shot {

std::shared_ptr<engine::Image> makeDisc(int radius, std::uint32_t colour) {
    const int size = radius * 2;
    auto image = std::make_shared<engine::Image>(size, size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The distance is measured from the pixel's centre; pixels farther than radius are
            // left transparent.
            const double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            if (d > radius)
                continue;
            // A lighter spot up and left, and a one-pixel darker rim.
            const double light = std::clamp(
                1.0 - std::hypot(x + 0.5 - radius * 0.6, y + 0.5 - radius * 0.6) / radius, 0.0, 1.0);
            auto channel = [&](int shift) {
                const double c = (colour >> shift) & 0xFF;
                // Pixels within one pixel of the edge are darkened to 60%. Inner pixels blend
                // toward white by 0.6·light; for example, a channel of 100 at light 1 gives 100 +
                // 155·0.6 = 193.
                const double v = d > radius - 1 ? c * 0.6 : c + (255 - c) * light * 0.6;
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
            };
            // Alpha is forced to 0xFF, so the alpha in `colour` is ignored.
            image->setPixel(x, y, 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0));
        }
    }
    return image;
}

std::shared_ptr<engine::Image> makeTile(int size, std::uint32_t fill, std::uint32_t edge) {
    auto image = std::make_shared<engine::Image>(size, size, fill);
    for (int i = 0; i < size; ++i) {
        image->setPixel(i, 0, edge);
        image->setPixel(i, size - 1, edge);
        image->setPixel(0, i, edge);
        image->setPixel(size - 1, i, edge);
    }
    // A diagonal notch shows which way the tile is turned.
    for (int i = 2; i < size / 2; ++i)
        image->setPixel(i, i, edge);
    return image;
}

std::shared_ptr<engine::Image> makePanel(int width, int height) {
    // The body's alpha of 0xF0 leaves the panel slightly see-through.
    constexpr std::uint32_t body = 0xF0303A58, rim = 0xFFC8D0E8, shade = 0xFF1C2236;
    auto image = std::make_shared<engine::Image>(width, height, body);
    for (int x = 0; x < width; ++x) {
        for (int t = 0; t < 2; ++t) {
            image->setPixel(x, t, rim);
            image->setPixel(x, height - 1 - t, shade);
        }
    }
    // The column loop runs second, so the shade on the right edge overwrites the rim at the
    // top-right corner.
    for (int y = 0; y < height; ++y) {
        for (int t = 0; t < 2; ++t) {
            image->setPixel(t, y, rim);
            image->setPixel(width - 1 - t, y, shade);
        }
    }
    // Rounded corners.
    for (int c = 0; c < 2; ++c) {
        image->setPixel(c, 0, 0);
        image->setPixel(0, c, 0);
        image->setPixel(width - 1 - c, 0, 0);
        image->setPixel(width - 1, c, 0);
        image->setPixel(c, height - 1, 0);
        image->setPixel(0, height - 1 - c, 0);
        image->setPixel(width - 1 - c, height - 1, 0);
        image->setPixel(width - 1, height - 1 - c, 0);
    }
    return image;
}

} // namespace shot

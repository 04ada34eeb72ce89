/*
 * Pixel drawing on an Image held by reference. Fills write colours directly over clipped integer
 * rectangles. Lines and outlines go through `blendWhere`, which scans a clamped bounding box and
 * blends the pixels whose centres a coverage test accepts. Gradients blend per pixel with a colour
 * that depends on the row or column. Each public call ends with `touch()` on the image.
 */
#include "engine/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double Tolerance = 1e-9;

int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

std::uint32_t pack(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

int clampByte(double v) {
    // Rounds to nearest, then clamps. 255.6 gives 256, which becomes 255; -0.4 gives 0.
    return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}

double distanceToSegment(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double lengthSq = dx * dx + dy * dy;
    double t = 0;
    if (lengthSq > 0)
        t = std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSq, 0.0, 1.0);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

struct Clipped {
    int left, top, right, bottom;
};

/// The part of the rectangle inside the image (right and bottom exclusive; empty when right <= left).
Clipped clip(const Image& image, int x, int y, int width, int height) {
    // Sums in long long so x + width cannot overflow int. If x lies past the image or width is
    // negative, right ends up <= left and the loops draw nothing.
    return {std::max(x, 0), std::max(y, 0),
            static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, image.width())),
            static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, image.height()))};
}

} // namespace

std::uint32_t Canvas::blend(std::uint32_t dst, std::uint32_t src) {
    const int sa = channel(src, 24);
    // Opaque and fully transparent sources skip the arithmetic.
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    const double as = sa / 255.0;
    const double ad = channel(dst, 24) / 255.0;
    // Straight-alpha "over". Here out > 0 because sa > 0. For 50% red over opaque blue: as ≈ 0.502
    // and out = 1, giving red ≈ 128 and blue ≈ 127.
    const double out = as + ad * (1 - as);
    auto mix = [&](int shift) {
        return (channel(src, shift) * as + channel(dst, shift) * ad * (1 - as)) / out;
    };
    return pack(clampByte(out * 255), clampByte(mix(16)), clampByte(mix(8)), clampByte(mix(0)));
}

void Canvas::clear(std::uint32_t argb) {
    std::fill(image_.pixels().begin(), image_.pixels().end(), argb);
    image_.touch();
}

void Canvas::fillRect(int x, int y, int width, int height, std::uint32_t argb) {
    const auto [left, top, right, bottom] = clip(image_, x, y, width, height);
    auto& pixels = image_.pixels();
    for (int row = top; row < bottom; ++row)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * image_.width() + left,
                    std::max(right - left, 0), argb);
    image_.touch();
}

template <class Covered>
void Canvas::blendWhere(double x0, double y0, double x1, double y1, std::uint32_t argb, Covered&& covered) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Floor and ceil widen the box to whole pixels, and the clamp keeps it inside the image.
    // Non-finite input returned above, so the casts stay defined.
    const int left = static_cast<int>(std::clamp(std::floor(x0), 0.0, static_cast<double>(image_.width())));
    const int top = static_cast<int>(std::clamp(std::floor(y0), 0.0, static_cast<double>(image_.height())));
    const int right = static_cast<int>(std::clamp(std::ceil(x1), 0.0, static_cast<double>(image_.width())));
    const int bottom = static_cast<int>(std::clamp(std::ceil(y1), 0.0, static_cast<double>(image_.height())));
    auto& pixels = image_.pixels();
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            // Coverage is tested at the pixel centre, which is why a line from x = 0 covers the
            // pixel column whose centre is at 0.5.
            if (!covered(px + 0.5, py + 0.5))
                continue;
            auto& pixel = pixels[static_cast<std::size_t>(py) * image_.width() + px];
            pixel = blend(pixel, argb);
        }
    }
    image_.touch();
}

void Canvas::drawLine(double x0, double y0, double x1, double y1, std::uint32_t argb, double thickness) {
    // Adding Tolerance keeps a centre lying exactly thickness/2 away from being lost to rounding.
    // A 1-pixel horizontal line along y = 10.5 then covers row 10 only.
    const double half = thickness * 0.5 + Tolerance;
    blendWhere(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
               std::max(y0, y1) + half, argb,
               [&](double px, double py) { return distanceToSegment(px, py, x0, y0, x1, y1) <= half; });
}

void Canvas::drawRect(double x, double y, double width, double height, std::uint32_t argb, double thickness) {
    const double half = thickness * 0.5 + Tolerance;
    const double right = x + width;
    const double bottom = y + height;
    blendWhere(x - half, y - half, right + half, bottom + half, argb, [&](double px, double py) {
        const bool inside = px >= x && px <= right && py >= y && py <= bottom;
        double d = 0;
        if (inside) {
            // Inside the rectangle the distance is to the nearest edge. Outside it is the
            // Euclidean distance to the rectangle, which rounds the outer corners.
            d = std::min(std::min(px - x, right - px), std::min(py - y, bottom - py));
        } else {
            const double dx = std::max({x - px, 0.0, px - right});
            const double dy = std::max({y - py, 0.0, py - bottom});
            d = std::hypot(dx, dy);
        }
        return d <= half;
    });
}

void Canvas::drawGradient(int x, int y, int width, int height, std::uint32_t from, std::uint32_t to,
                          bool vertical) {
    if (width <= 0 || height <= 0)
        return;
    const int steps = vertical ? height : width;
    auto colourAt = [&](int i) {
        // Spreads t from 0 to 1 over the rows or columns. With height 3, t is 0, 0.5 and 1. A
        // single row or column gets `from` only.
        const double t = steps > 1 ? static_cast<double>(i) / (steps - 1) : 0.0;
        auto lerp = [&](int shift) {
            return clampByte(channel(from, shift) + (channel(to, shift) - channel(from, shift)) * t);
        };
        return pack(lerp(24), lerp(16), lerp(8), lerp(0));
    };
    const auto [left, top, right, bottom] = clip(image_, x, y, width, height);
    auto& pixels = image_.pixels();
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            auto& pixel = pixels[static_cast<std::size_t>(py) * image_.width() + px];
            // The index is measured from the unclipped rectangle, so a partly off-image gradient
            // keeps the colours it would have had in full.
            pixel = blend(pixel, colourAt(vertical ? py - y : px - x));
        }
    }
    image_.touch();
}

} // namespace engine

#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

/// A straight-alpha colour, 0xAARRGGBB like engine::Image.
using Colour = std::uint32_t;

constexpr Colour rgba(int r, int g, int b, int a = 255) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}
/// 0xRRGGBB written as in a paint program.
constexpr Colour hex(std::uint32_t rgb, int a = 255) {
    return static_cast<std::uint32_t>(a) << 24 | (rgb & 0xFFFFFF);
}

constexpr int alphaOf(Colour c) {
    return static_cast<int>(c >> 24);
}
constexpr int redOf(Colour c) {
    return static_cast<int>(c >> 16 & 0xFF);
}
constexpr int greenOf(Colour c) {
    return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int blueOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}

constexpr Colour withAlpha(Colour c, int a) {
    return rgba(redOf(c), greenOf(c), blueOf(c), a);
}

/// Linear blend of every channel, t = 0 gives a, t = 1 gives b.
inline Colour mix(Colour a, Colour b, double t) {
    auto l = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return rgba(l(redOf(a), redOf(b)), l(greenOf(a), greenOf(b)), l(blueOf(a), blueOf(b)),
                l(alphaOf(a), alphaOf(b)));
}

/// Scales the colour channels (not alpha) by f.
inline Colour brighten(Colour c, double f) {
    auto s = [f](int v) { return static_cast<int>(v * f + 0.5); };
    return rgba(s(redOf(c)), s(greenOf(c)), s(blueOf(c)), alphaOf(c));
}

/// src drawn over dst (straight alpha on both sides).
inline Colour over(Colour dst, Colour src) {
    const int sa = alphaOf(src);
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    const int da = alphaOf(dst);
    const int oa = sa + da * (255 - sa) / 255;
    if (oa == 0)
        return 0;
    auto ch = [&](int s, int d) { return (s * sa + d * da * (255 - sa) / 255) / oa; };
    return rgba(ch(redOf(src), redOf(dst)), ch(greenOf(src), greenOf(dst)), ch(blueOf(src), blueOf(dst)), oa);
}

} // namespace assetgen

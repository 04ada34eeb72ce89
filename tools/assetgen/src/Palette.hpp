#pragma once

#include "Colour.hpp"
#include "Noise.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace assetgen {

/// An ordered ramp of colours, dark to light. Continuous values are mapped onto it with ordered dithering,
/// so gradients stay within the ramp's colours and keep the pixel-art look.
class Palette {
public:
    Palette(std::initializer_list<Colour> ramp) : ramp_(ramp) {}

    int size() const { return static_cast<int>(ramp_.size()); }
    Colour operator[](int i) const { return ramp_[static_cast<std::size_t>(std::clamp(i, 0, size() - 1))]; }

    /// The ramp colour for t in [0, 1], dithered between its two neighbours at pixel (x, y).
    Colour dithered(double t, int x, int y) const {
        const double pos = std::clamp(t, 0.0, 1.0) * (size() - 1);
        const int lo = static_cast<int>(std::floor(pos));
        return (*this)[pos - lo > bayer8(x, y) ? lo + 1 : lo];
    }
    /// Like dithered, but with flat bands of each colour and short dithered seams between them.
    Colour banded(double t, int x, int y) const {
        const double pos = std::clamp(t, 0.0, 1.0) * (size() - 1);
        const double lo = std::floor(pos);
        const double f = std::clamp((pos - lo - 0.3) / 0.4, 0.0, 1.0);
        return (*this)[static_cast<int>(lo) + (f * f * (3 - 2 * f) > bayer8(x, y) ? 1 : 0)];
    }
    /// The nearest ramp colour for t in [0, 1].
    Colour nearest(double t) const {
        return (*this)[static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * (size() - 1)))];
    }

private:
    std::vector<Colour> ramp_;
};

} // namespace assetgen

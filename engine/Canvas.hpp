#pragma once

#include "engine/Image.hpp"

#include <cstdint>

namespace engine {

/// Drawing into an image from code (made graphics: the power meter, menu panels, build tiles).
/// Colours are 0xAARRGGBB. `clear` and `fillRect` replace pixels; `drawLine`, `drawRect` and `drawGradient`
/// blend over what is there (source over, straight alpha). Lines and outlines cover the pixels whose centres
/// lie within thickness / 2 of the path (round ends and corners). Every call marks the image changed once.
class Canvas {
public:
    explicit Canvas(Image& image) : image_(image) {}

    void clear(std::uint32_t argb);
    /// Replaces the pixels of the rectangle (clipped to the image).
    void fillRect(int x, int y, int width, int height, std::uint32_t argb);
    void drawLine(double x0, double y0, double x1, double y1, std::uint32_t argb, double thickness = 1);
    /// The outline of the rectangle from (x, y) of size width × height, centred on its edges.
    void drawRect(double x, double y, double width, double height, std::uint32_t argb, double thickness = 1);
    /// A two-colour gradient over the rectangle: `from` on the first row (or column), `to` on the last,
    /// linear in each channel between them. Vertical runs top to bottom, horizontal left to right.
    void drawGradient(int x, int y, int width, int height, std::uint32_t from, std::uint32_t to,
                      bool vertical = true);

    /// `src` blended over `dst`, both straight alpha.
    static std::uint32_t blend(std::uint32_t dst, std::uint32_t src);

private:
    template <class Covered>
    void blendWhere(double x0, double y0, double x1, double y1, std::uint32_t argb, Covered&& covered);

    Image& image_;
};

} // namespace engine

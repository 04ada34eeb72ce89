/*
 * Computes the centred, uniformly scaled area that a logical playfield covers in a window, and
 * maps window coordinates back into it.
 */
#include "engine/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    box.logicalWidth = logicalWidth;
    box.logicalHeight = logicalHeight;
    // With any size missing, the box is the logical size at the origin, so mapping returns window
    // coordinates unchanged.
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        box.width = logicalWidth;
        box.height = logicalHeight;
        return box;
    }
    // For example, a 1000x1000 window and a 320x180 playfield give scale 3.125, a 1000x563 box and
    // a y offset of 218.
    const double scale = std::min(static_cast<double>(windowWidth) / logicalWidth,
                                  static_cast<double>(windowHeight) / logicalHeight);
    box.width = std::clamp(static_cast<int>(std::lround(logicalWidth * scale)), 1, windowWidth);
    box.height = std::clamp(static_cast<int>(std::lround(logicalHeight * scale)), 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

double Letterbox::toLogicalX(double windowX) const {
    if (width <= 0)
        return windowX;
    return (windowX - x) * logicalWidth / width;
}

double Letterbox::toLogicalY(double windowY) const {
    if (height <= 0)
        return windowY;
    return (windowY - y) * logicalHeight / height;
}

} // namespace engine

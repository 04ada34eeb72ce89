#pragma once

namespace engine {

/// Where the logical playfield lies inside a window: scaled by one factor to fit, centred, with bars on
/// the two sides that are left over. Window coordinates map back to logical ones without clamping, so a
/// pointer over a bar lies outside the playfield.
struct Letterbox {
    int logicalWidth = 0;
    int logicalHeight = 0;
    /// The area the playfield covers, in window units.
    int x = 0, y = 0, width = 0, height = 0;

    static Letterbox fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);

    double toLogicalX(double windowX) const;
    double toLogicalY(double windowY) const;
};

} // namespace engine

#pragma once

#include "Colour.hpp"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Point {
    double x = 0, y = 0;
};

/// The raster every image is drawn on: straight-alpha pixels, integer pixel grid, everything clipped.
/// Shapes are filled by testing pixel centres (x + 0.5, y + 0.5), so small shapes come out crisp.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Colour fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Colour>& pixels() const { return pixels_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour get(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : 0; }
    /// Replaces the pixel.
    void set(int x, int y, Colour c);
    /// Draws c over the pixel.
    void plot(int x, int y, Colour c);

    void clear(Colour c = 0);
    void fillRect(int x, int y, int w, int h, Colour c);
    void rect(int x, int y, int w, int h, Colour c);
    void line(int x0, int y0, int x1, int y1, Colour c);
    /// A line of the given width between two real points (pixel centres within width / 2 of the segment).
    void thickLine(Point a, Point b, double width, Colour c);
    void fillCircle(double cx, double cy, double r, Colour c);
    /// A ring of the given thickness whose outer radius is r.
    void ring(double cx, double cy, double r, double thickness, Colour c);
    /// An ellipse with radii rx, ry turned by angle (radians).
    void fillEllipse(double cx, double cy, double rx, double ry, Colour c, double angle = 0);
    void fillPolygon(const std::vector<Point>& points, Colour c);

    /// Calls f for every pixel of the rectangle and draws its result over the pixel (0 draws nothing).
    void shade(int x, int y, int w, int h, const std::function<Colour(int, int)>& f);
    void shade(const std::function<Colour(int, int)>& f) { shade(0, 0, width_, height_, f); }

    /// Draws src over this canvas with its top-left corner at (dx, dy).
    void blit(const Canvas& src, int dx, int dy);
    /// Copies the w x h block at (sx, sy) of src to (dx, dy), replacing pixels.
    void copyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
    /// Draws src enlarged by a whole factor with its top-left corner at (dx, dy).
    void blitScaled(const Canvas& src, int dx, int dy, int factor);

    Canvas flippedVertically() const;
    Canvas flippedHorizontally() const;
    Canvas crop(int x, int y, int w, int h) const;
    /// Nearest-neighbour shrink by a whole factor (every factor-th pixel).
    Canvas shrunk(int factor) const;

    /// Puts colour c on every transparent pixel that touches an opaque one (4-neighbourhood, or 8 with
    /// diagonals), giving a sprite its outline.
    void outline(Colour c, bool diagonals = false);
    /// Multiplies every pixel's alpha by f.
    void fade(double f);

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

/// Writes the canvas as a PNG file; throws std::runtime_error on failure.
void savePng(const Canvas& canvas, const std::string& path);

} // namespace assetgen

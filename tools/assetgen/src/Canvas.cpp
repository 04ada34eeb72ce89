/*
 * Implements the generator's raster as a row-major vector of colours, with drawing primitives,
 * copies and transforms. Most primitives end in plot, which clips to the canvas and blends with
 * over. set, copyFrom and the flips replace pixels outright. Shapes are rasterised by scanning a
 * padded bounding box and testing pixel centres, so clipping happens per pixel.
 */
#include "Canvas.hpp"

#include "engine/ImageIO.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::set(int x, int y, Colour c) {
    if (inside(x, y))
        pixels_[index(x, y)] = c;
}

void Canvas::plot(int x, int y, Colour c) {
    if (inside(x, y))
        pixels_[index(x, y)] = over(pixels_[index(x, y)], c);
}

void Canvas::clear(Colour c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Canvas::fillRect(int x, int y, int w, int h, Colour c) {
    // A zero or negative w or h runs no iterations, and plot drops pixels that fall off the
    // canvas.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            plot(i, j, c);
}

void Canvas::rect(int x, int y, int w, int h, Colour c) {
    if (w <= 0 || h <= 0)
        return;
    // The side loop starts at y + 1 and stops before the bottom row, and the h > 1 and w > 1
    // checks avoid redrawing the same row or column. So no pixel is plotted twice, which would
    // double a translucent colour.
    for (int i = x; i < x + w; ++i) {
        plot(i, y, c);
        if (h > 1)
            plot(i, y + h - 1, c);
    }
    for (int j = y + 1; j < y + h - 1; ++j) {
        plot(x, j, c);
        if (w > 1)
            plot(x + w - 1, j, c);
    }
}

// Integer Bresenham for all octants; err holds dx + dy with dy negative. Each step moves x when
// 2*err >= dy, moves y when 2*err <= dx, and moves both on a diagonal. For example, (0,0) to (3,1)
// plots (0,0), (1,0), (2,1), (3,1), so both endpoints are drawn.
void Canvas::line(int x0, int y0, int x1, int y1, Colour c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::thickLine(Point a, Point b, double width, Colour c) {
    const double r = width * 0.5;
    // The box is padded by the half-width plus one pixel so no centre within r of the segment is
    // missed.
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r)) - 1;
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r)) + 1;
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r)) - 1;
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r)) + 1;
    const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
            // t projects the pixel centre onto the segment and is clamped to its ends, giving
            // round caps. A zero-length segment becomes a disc of radius r around a.
            const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            const double ex = px - t * vx, ey = py - t * vy;
            if (ex * ex + ey * ey <= r * r)
                plot(x, y, c);
        }
}

void Canvas::fillCircle(double cx, double cy, double r, Colour c) {
    fillEllipse(cx, cy, r, r, c);
}

void Canvas::ring(double cx, double cy, double r, double thickness, Colour c) {
    const double inner = std::max(0.0, r - thickness);
    // The ±1 widens the truncated bounds so that every pixel centre within r is scanned.
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With thickness >= r the inner radius is 0, and the ring fills the whole disc except
            // a pixel whose centre is exactly (cx, cy).
            if (d <= r && d > inner)
                plot(x, y, c);
        }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Colour c, double angle) {
    const double ext = std::max(rx, ry) + 1;
    const double ca = std::cos(angle), sa = std::sin(angle);
    for (int y = static_cast<int>(std::floor(cy - ext)); y <= static_cast<int>(std::ceil(cy + ext)); ++y)
        for (int x = static_cast<int>(std::floor(cx - ext)); x <= static_cast<int>(std::ceil(cx + ext));
             ++x) {
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            // Rotates the centre offset by -angle into the ellipse's own axes, then applies the
            // unit-ellipse test there.
            const double u = px * ca + py * sa, v = -px * sa + py * ca;
            if ((u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0)
                plot(x, y, c);
        }
}

// Even-odd scanline fill. Edges crossing each row's centre line give x intersections, which are
// sorted and filled in pairs. The half-open crossing test counts a vertex on the line only once
// and skips horizontal edges, so q.y - p.y is never zero.
void Canvas::fillPolygon(const std::vector<Point>& points, Colour c) {
    if (points.size() < 3)
        return;
    double minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> xs;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % points.size()];
            if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy))
                xs.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x)
                plot(x, y, c);
    }
}

void Canvas::shade(int x, int y, int w, int h, const std::function<Colour(int, int)>& f) {
    // The rectangle is clamped to the canvas first, so f is called only for pixels that exist.
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) {
            const Colour c = f(i, j);
            if (c)
                plot(i, j, c);
        }
}

void Canvas::blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x)
            plot(dx + x, dy + y, src.pixels_[src.index(x, y)]);
}

void Canvas::copyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set(dx + x, dy + y, src.get(sx + x, sy + y));
}

void Canvas::blitScaled(const Canvas& src, int dx, int dy, int factor) {
    // Integer division maps each destination pixel back to its source pixel, turning every source
    // pixel into a factor x factor block.
    for (int y = 0; y < src.height_ * factor; ++y)
        for (int x = 0; x < src.width_ * factor; ++x)
            plot(dx + x, dy + y, src.pixels_[src.index(x / factor, y / factor)]);
}

Canvas Canvas::flippedVertically() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.pixels_[out.index(x, height_ - 1 - y)] = pixels_[index(x, y)];
    return out;
}

Canvas Canvas::flippedHorizontally() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.pixels_[out.index(width_ - 1 - x, y)] = pixels_[index(x, y)];
    return out;
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    out.copyFrom(*this, x, y, w, h, 0, 0);
    return out;
}

Canvas Canvas::shrunk(int factor) const {
    // Leftover rows and columns are dropped; for example, 10x7 shrunk by 3 gives 3x2, sampled at x
    // 0, 3, 6 and y 0, 3.
    Canvas out(width_ / factor, height_ / factor);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x)
            out.pixels_[out.index(x, y)] = pixels_[index(x * factor, y * factor)];
    return out;
}

void Canvas::outline(Colour c, bool diagonals) {
    // The pass works on a copy, so outline pixels added here are never read as opaque neighbours;
    // alpha 128 is the opacity threshold.
    std::vector<Colour> out = pixels_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (alphaOf(pixels_[index(x, y)]) >= 128)
                continue;
            bool touch = false;
            for (int dy = -1; dy <= 1 && !touch; ++dy)
                for (int dx = -1; dx <= 1 && !touch; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0))
                        continue;
                    touch = alphaOf(get(x + dx, y + dy)) >= 128;
                }
            if (touch)
                out[index(x, y)] = over(pixels_[index(x, y)], c);
        }
    pixels_ = std::move(out);
}

void Canvas::fade(double f) {
    for (auto& p : pixels_)
        p = withAlpha(p, static_cast<int>(alphaOf(p) * f + 0.5));
}

void savePng(const Canvas& canvas, const std::string& path) {
    engine::Image image(canvas.width(), canvas.height());
    // The whole pixel vector is assigned as is, so the image's pixel layout must match the
    // canvas's row-major order.
    image.pixels() = canvas.pixels();
    engine::savePng(image, path);
}

} // namespace assetgen

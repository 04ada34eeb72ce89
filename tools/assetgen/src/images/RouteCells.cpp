// The route map's cells: triangles pointing up, 50 x 43, in the colours of their region. The game flips
// them for cells that point down, so every detail here works both ways up.
#include "../Images.hpp"

#include "../ImageAsset.hpp"
#include "../Noise.hpp"

#include <cmath>

namespace assetgen {

namespace {

constexpr int W = 50;
constexpr int H = 43;

/// Distance of the pixel centre inside the triangle's edges: negative outside. `edge` says which edge is
/// nearest: 0 left, 1 right, 2 base.
double insideDistance(int x, int y, int& edge) {
    const Point a{25, 0}, b{50, 43}, c{0, 43};
    const double px = x + 0.5, py = y + 0.5;
    auto dist = [&](Point p, Point q) {
        const double ex = q.x - p.x, ey = q.y - p.y, len = std::hypot(ex, ey);
        return ((px - p.x) * ey - (py - p.y) * ex) / len;
    };
    const double dLeft = -dist(c, a), dRight = -dist(a, b), dBase = -dist(b, c);
    edge = dLeft < dRight ? (dLeft < dBase ? 0 : 2) : (dRight < dBase ? 1 : 2);
    return std::min({dLeft, dRight, dBase});
}

/// The small pattern of a region inside its cells: stars, snow sparkles, blades, ripples, waves.
bool regionPattern(Region region, int x, int y) {
    switch (region) {
    case Region::Dark:
        return hash01(x, y, 3) > 0.965;
    case Region::Snow:
        return (x + y * 3) % 11 == 0 && (x * 7 + y) % 5 == 0;
    case Region::Grass:
        return (x % 5 == 2 && y % 7 < 2) || (x % 5 == 3 && y % 7 == 0);
    case Region::Sand:
        return (y * 2 + static_cast<int>(std::sin(x / 3.0) * 2)) % 9 == 0;
    case Region::Boss:
        return static_cast<int>(y + std::sin(x / 2.5) * 1.5) % 7 == 0;
    }
    return false;
}

enum class CellLook { Normal, Highlighted, Pressed, Selected, Disabled };

Canvas cell(Region region, CellLook look) {
    const Palette& a = accentRamp(region);
    Canvas c(W, H);
    const bool pressed = look == CellLook::Pressed;
    c.shade([&](int x, int y) {
        int edge = 0;
        // A pressed cell sinks by a pixel.
        const double d = insideDistance(x, pressed ? y - 1 : y, edge);
        if (d < 0.8)
            return Colour(0);
        if (look == CellLook::Disabled) {
            if (d < 1.8)
                return hex(0x16161c, 200);
            return ((x + y) % 4 == 0) ? hex(0x3a3a44, 170) : hex(0x2a2a32, 170);
        }
        if (d < 1.8)
            return look == CellLook::Highlighted ? hex(0xffffff) : a[0];
        const int lift = look == CellLook::Highlighted ? 1 : look == CellLook::Pressed ? -1 : 0;
        if (look == CellLook::Selected) {
            if (d < 3.2)
                return a[4];
            if (d < 4.2)
                return a[0];
            const double t = 0.15 + (1 - y / 43.0) * 0.2;
            return a.dithered(t, x, y);
        }
        if (d < 3.2 && !pressed) {
            // Bevel: lit from the top left.
            if (edge == 0)
                return a[std::min(4, 3 + lift)];
            if (edge == 1)
                return a[std::max(0, 2 + lift)];
            return a[std::max(0, 1 + lift)];
        }
        if (pressed && d < 3.2 && edge != 2)
            return a[0];
        const double t = 0.4 + lift * 0.18 + (1 - y / 43.0) * 0.22;
        const Colour fill = a.dithered(t, x, y);
        return regionPattern(region, x, y) ? mix(fill, a[4], 0.45) : fill;
    });
    if (look == CellLook::Selected) {
        // The cell the run has passed through: a marker in the middle.
        c.fillCircle(25, 29, 4, a[0]);
        c.fillCircle(25, 29, 3, a[4]);
        c.fillCircle(24.5, 28.5, 1.2, hex(0xffffff));
    }
    return c;
}

} // namespace

Canvas drawChoiceButton(Region region) {
    // Normal, highlighted and pressed, stacked top to bottom.
    static constexpr CellLook looks[] = {CellLook::Normal, CellLook::Highlighted, CellLook::Pressed};
    return frameSheet(W, H, 3, 1, [&](Canvas& f, int i) { f.blit(cell(region, looks[i]), 0, 0); });
}

Canvas drawChoiceSelected(Region region) {
    return cell(region, CellLook::Selected);
}

Canvas drawChoiceDisabled() {
    return cell(Region::Dark, CellLook::Disabled);
}

Canvas drawButton() {
    // A light plate for a black label; the nine-slice keeps the 13 x 16 corners, so all the detail lives
    // in the outer pixels and the middle is plain.
    Canvas c(38, 48);
    const Palette plate{hex(0x7a8296), hex(0xa4acbe), hex(0xc8ced8), hex(0xe0e4ec), hex(0xf6f8fc)};
    c.shade([&](int x, int y) {
        const double r = 5;
        const double cx = std::clamp(x + 0.5, r, 38 - r), cy = std::clamp(y + 0.5, r, 48 - r);
        const double d = r - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d < 0)
            return Colour(0);
        if (d < 1)
            return hex(0x1a1c28);
        if (y >= 44)
            return plate[0];
        if (d < 2)
            return y < 24 ? plate[4] : plate[1];
        if (y <= 3)
            return plate[4];
        if (y >= 41)
            return plate[1];
        return plate[3];
    });
    // A thin accent line under the top bevel.
    c.fillRect(3, 4, 32, 1, hex(0xf0c048));
    return c;
}

} // namespace assetgen

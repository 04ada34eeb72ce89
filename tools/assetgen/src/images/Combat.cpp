// The player's side: the beam, the two turrets, the reticle, the shield cell and the explosion.
#include "../Images.hpp"

#include "../ImageAsset.hpp"
#include "../Noise.hpp"
#include "../Rng.hpp"

#include <cmath>

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979;

// The laser's colours, shared by the beam, the turret glow and the explosion flash.
constexpr Colour BEAM_CORE = hex(0xfff6fb);
constexpr Colour BEAM_HOT = hex(0xff4f9a);
constexpr Colour BEAM_EDGE = hex(0xe0105a);

// Gun metal, lit from the top left.
const Palette steel{hex(0x141826), hex(0x262c40), hex(0x3c4660), hex(0x5a6884), hex(0x8494b0), hex(0xc4d0e4)};
constexpr Colour OUTLINE = hex(0x0a0c14);
constexpr Colour STRIPE = hex(0xe8b030);

/// Light falling on a sphere of radius r at offset (dx, dy) from its centre, 0 (dark) to 1 (lit).
double domeLight(double dx, double dy, double r) {
    const double nx = dx / r, ny = dy / r, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    return std::clamp(0.25 + (-nx * 0.5 - ny * 0.6 + nz * 0.62) * 0.75, 0.0, 1.0);
}

struct TurretShape {
    double pivotX, pivotY;
    double domeR;
    double barrelTop;  // y of the muzzle's top
    double barrelHalf; // half width of the barrel housing
    double rearBottom; // y of the rear housing's bottom
    int lights;        // capacitor lights around the dome
};

/// Draws one turret frame. `charge` (0..1) fills the barrel's channel with laser light, `spin` turns the
/// ring of capacitor lights (in light steps), `flare` (0..1) sizes the muzzle flash.
void turretFrame(Canvas& c, const TurretShape& s, double charge, double spin, double flare) {
    const double px = s.pivotX, py = s.pivotY;
    // Rear housing: a plate with vents and the warning stripe.
    const int rx0 = static_cast<int>(px - s.domeR * 0.7), rx1 = static_cast<int>(px + s.domeR * 0.7);
    c.fillRect(rx0, static_cast<int>(py), rx1 - rx0 + 1, static_cast<int>(s.rearBottom - py), steel[2]);
    c.fillRect(rx0, static_cast<int>(s.rearBottom) - 2, rx1 - rx0 + 1, 2, steel[1]);
    c.fillRect(rx0, static_cast<int>(py), 1, static_cast<int>(s.rearBottom - py), steel[3]);
    for (int y = static_cast<int>(py + s.domeR * 0.8); y < s.rearBottom - 3; y += 2)
        c.fillRect(rx0 + 2, y, rx1 - rx0 - 3, 1, steel[1]);
    c.fillRect(rx0 + 1, static_cast<int>(s.rearBottom) - 4, rx1 - rx0 - 1, 1, STRIPE);
    // Barrel housing: two rails round a channel that glows as the laser charges.
    const double bx0 = px - s.barrelHalf, bx1 = px + s.barrelHalf;
    const int top = static_cast<int>(s.barrelTop) + 4, bottom = static_cast<int>(py);
    for (int y = top; y < bottom; ++y)
        for (int x = static_cast<int>(bx0); x < static_cast<int>(std::ceil(bx1)); ++x) {
            const double u = (x + 0.5 - bx0) / (bx1 - bx0);
            const bool channel = u > 0.34 && u < 0.66;
            if (channel) {
                const double fill = (bottom - y) / static_cast<double>(bottom - top);
                const bool lit = fill <= charge * 1.02;
                c.set(x, y, lit ? (std::abs(u - 0.5) < 0.1 ? BEAM_CORE : BEAM_HOT) : steel[0]);
            } else {
                c.set(x, y, steel[u < 0.2 ? 4 : u < 0.34 ? 3 : u > 0.8 ? 1 : 2]);
            }
        }
    // Focusing coils round the barrel; they light up in turn as the laser charges.
    for (int k = 0; k < 3; ++k) {
        const int y = top + 4 + k * static_cast<int>((bottom - top - s.domeR) / 3);
        const bool lit = charge > 0.99 - k * 0.33;
        c.fillRect(static_cast<int>(bx0) - 1, y, static_cast<int>(std::ceil(bx1) - bx0) + 2, 2, steel[4]);
        c.fillRect(static_cast<int>(bx0) - 1, y + 1, static_cast<int>(std::ceil(bx1) - bx0) + 2, 1,
                   lit ? BEAM_EDGE : steel[2]);
    }
    // Muzzle block.
    const int mx0 = static_cast<int>(bx0) - 1, mx1 = static_cast<int>(std::ceil(bx1)) + 1;
    const int mt = static_cast<int>(s.barrelTop);
    c.fillRect(mx0, mt, mx1 - mx0, 5, steel[3]);
    c.fillRect(mx0, mt, mx1 - mx0, 1, steel[5]);
    c.fillRect(mx0, mt + 4, mx1 - mx0, 1, steel[1]);
    c.fillRect(static_cast<int>(px - 1), mt, 2, 3, charge > 0.3 ? BEAM_HOT : steel[0]);
    if (charge > 0.3)
        c.fillRect(static_cast<int>(px - 1), mt, 2, 1, BEAM_CORE);
    // Dome: a lit sphere with a seam ring and the capacitor lights.
    c.shade(static_cast<int>(px - s.domeR - 1), static_cast<int>(py - s.domeR - 1),
            static_cast<int>(s.domeR * 2 + 3), static_cast<int>(s.domeR * 2 + 3), [&](int x, int y) {
                const double dx = x + 0.5 - px, dy = y + 0.5 - py, d = std::hypot(dx, dy);
                if (d > s.domeR)
                    return Colour(0);
                if (d > s.domeR - 1)
                    return steel[1];
                if (std::abs(d - s.domeR * 0.62) < 0.5)
                    return steel[1];
                return steel.banded(domeLight(dx, dy, s.domeR) * 0.95, x, y);
            });
    for (int i = 0; i < s.lights; ++i) {
        const double a = (i + spin) * 2 * PI / s.lights - PI / 2;
        const double lr = s.domeR * 0.8;
        const int lx = static_cast<int>(std::floor(px + std::cos(a) * lr)),
                  ly = static_cast<int>(std::floor(py + std::sin(a) * lr));
        // The light at the top of the ring burns brightest; the others follow by charge.
        const double level = charge * (0.55 + 0.45 * std::cos(a + PI / 2));
        c.set(lx, ly,
              level > 0.66   ? BEAM_CORE
              : level > 0.33 ? BEAM_HOT
              : level > 0.05 ? BEAM_EDGE
                             : steel[1]);
    }
    // Hub cap over the pivot.
    c.fillCircle(px, py, s.domeR * 0.3, steel[2]);
    c.plot(static_cast<int>(std::floor(px - 1)), static_cast<int>(std::floor(py - 1)), steel[5]);
    // Muzzle flash.
    if (flare > 0) {
        const double fy = s.barrelTop - 0.5;
        c.fillEllipse(px, fy, 2.5 + flare * 2.5, 1.5 + flare * 1.5, withAlpha(BEAM_HOT, 200));
        c.fillEllipse(px, fy, 1.2 + flare * 1.5, 0.8 + flare, BEAM_CORE);
    }
    c.outline(OUTLINE);
}

} // namespace

Canvas drawBeam() {
    // One pixel wide, stretched to the beam's length; row 2 is the beam's axis.
    Canvas c(1, 5);
    c.set(0, 0, withAlpha(BEAM_EDGE, 150));
    c.set(0, 1, BEAM_HOT);
    c.set(0, 2, BEAM_CORE);
    c.set(0, 3, BEAM_HOT);
    c.set(0, 4, withAlpha(BEAM_EDGE, 150));
    return c;
}

Canvas drawTurret() {
    // idle; start 1-3 (charging up, lights spinning up); loop 4-5 (full fire); end 6-7 (cooling).
    static constexpr double charge[] = {0, 0.33, 0.66, 1, 1, 1, 0.6, 0.25};
    static constexpr double spin[] = {0, 0.5, 1.5, 3, 4, 5, 5.75, 6.25};
    static constexpr double flare[] = {0, 0, 0.2, 0.7, 1, 0.6, 0.2, 0};
    const TurretShape shape{21.5, 50.5, 13, 2, 4.5, 72, 8};
    return frameSheet(44, 80, 8, 8,
                      [&](Canvas& f, int i) { turretFrame(f, shape, charge[i], spin[i], flare[i]); });
}

Canvas drawTurretSmall() {
    // idle; start 1-3; loop 4-8 (the light ring turns once over the five frames); end 9-10.
    static constexpr double charge[] = {0, 0.33, 0.66, 1, 1, 1, 1, 1, 1, 0.55, 0.2};
    static constexpr double spin[] = {0, 0.4, 1.2, 2, 3, 4, 5, 6, 7, 7.6, 8};
    static constexpr double flare[] = {0, 0, 0.2, 0.6, 1, 0.7, 0.9, 0.6, 0.8, 0.2, 0};
    const TurretShape shape{18, 40, 9, 3, 3, 56, 5};
    return frameSheet(36, 61, 11, 11,
                      [&](Canvas& f, int i) { turretFrame(f, shape, charge[i], spin[i], flare[i]); });
}

Canvas drawReticle() {
    // Aim point at pixel (25, 29); the power meter's triangle is drawn around it by the game.
    Canvas c(51, 59);
    const double cx = 25.5, cy = 29.5;
    const Colour white = hex(0xffffff), red = hex(0xff3050);
    // Ring broken at the four ticks.
    c.shade([&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
        if (d > 7.6 || d < 5.8)
            return Colour(0);
        if (std::abs(dx) < 1.5 || std::abs(dy) < 1.5)
            return Colour(0);
        return white;
    });
    for (int k = 0; k < 4; ++k) {
        const int dx = k == 0 ? 1 : k == 1 ? -1 : 0, dy = k == 2 ? 1 : k == 3 ? -1 : 0;
        for (int r = 4; r <= 10; ++r)
            c.set(25 + dx * r, 29 + dy * r, r <= 5 ? red : white);
    }
    c.set(25, 29, red);
    c.outline(withAlpha(OUTLINE, 200), true);
    return c;
}

Canvas drawDefense() {
    // A shield cell: a block of hard light with a bright rim; the game fades it with its health.
    Canvas c(14, 14);
    const Palette field{hex(0x145a94), hex(0x1f7cbc), hex(0x32a4dc), hex(0x5cccf0), hex(0xb8f4ff)};
    c.shade([&](int x, int y) {
        if (x == 0 || y == 0 || x == 13 || y == 13)
            return hex(0x0c2a48);
        if (x == 1 || y == 1)
            return field[4];
        if (x == 12 || y == 12)
            return field[1];
        const double t = 0.75 - (x + y) / 26.0 * 0.55 + ((x + y) % 5 == 0 ? 0.12 : 0.0);
        return field.dithered(t, x, y);
    });
    // A small diamond glint off centre.
    c.set(5, 4, field[4]);
    c.set(4, 5, field[4]);
    c.set(6, 5, field[4]);
    c.set(5, 6, field[4]);
    c.set(5, 5, hex(0xffffff));
    return c;
}

Canvas drawExplosion() {
    // Flash, fireball, then smoke that breaks up; drawn round because the game turns it at random.
    const Palette fire{hex(0x5a1a10), hex(0xb0301a), hex(0xf06a1e),
                       hex(0xffb030), hex(0xffec90), hex(0xffffff)};
    const Palette smoke{hex(0x2a2024), hex(0x463a3c), hex(0x665a58), hex(0x8a807a)};
    return frameSheet(24, 24, 8, 8, [&](Canvas& c, int f) {
        const double t = f / 7.0;
        const double radius = 4 + 8 * std::sqrt(t) + (f == 0 ? 0 : 0);
        Rng rng(100 + static_cast<std::uint32_t>(f));
        c.shade([&](int x, int y) {
            const double dx = x + 0.5 - 12, dy = y + 0.5 - 12, d = std::hypot(dx, dy);
            const double edge = radius * (0.82 + 0.3 * valueNoise(std::atan2(dy, dx) * 2.2 + 10, f * 0.7, 7));
            if (d > edge)
                return Colour(0);
            const double inner = d / edge;
            const double n = fbm(x / 4.0 + f * 1.3, y / 4.0, 2, 3);
            if (f <= 3) {
                // Fireball: white-hot core cooling outward, the core shrinking as it burns.
                const double heat = 1.15 - inner * (0.55 + f * 0.12) - f * 0.12 + (n - 0.5) * 0.35;
                return fire.dithered(heat, x, y);
            }
            // Smoke: hollows out from the middle and thins away.
            const double hole = (f - 3) / 4.0;
            const double density = (inner - hole * 0.7) * 2.0 + (n - 0.5) * 1.4 - hole * 0.25;
            if (density < bayer8(x, y) * 0.8)
                return Colour(0);
            if (f == 4 && inner < 0.55 + (n - 0.5) * 0.3)
                return fire.dithered(0.45 + (n - 0.5), x, y);
            return smoke.dithered(0.75 - hole * 0.4 + (n - 0.5) * 0.6 - inner * 0.3, x, y);
        });
        // Sparks flung out during the blast.
        if (f >= 1 && f <= 5)
            for (int k = 0; k < 7; ++k) {
                const double a = rng.uniform(0, 2 * PI), r = radius + 1 + f * 0.6 + rng.uniform(0, 2);
                c.set(static_cast<int>(12 + std::cos(a) * r), static_cast<int>(12 + std::sin(a) * r),
                      f < 4 ? fire[4] : fire[3]);
            }
    });
}

} // namespace assetgen

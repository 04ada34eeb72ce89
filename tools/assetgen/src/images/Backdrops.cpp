// The region backdrops and the menu backdrop: 853 x 480, seen from above. Enemies enter on the left; the
// defence deck with the shield wall and the turret pad sits on the right and looks the same in every
// region, only tinted, so the play field reads at once.
#include "../Images.hpp"

#include "../Noise.hpp"
#include "../Regions.hpp"
#include "../Rng.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Canvas size of every backdrop.
constexpr int W = 853;
constexpr int H = 480;
// The deck starts at this x. Scattered scenery is drawn only to its left.
constexpr int DECK_X = 684;
// Pivot of the turret pad: near the right edge, centred vertically.
constexpr double PAD_X = 828, PAD_Y = 240;

/// Noise ground over the whole canvas; `bias` shifts the ramp, `contrast` widens it.
void ground(Canvas& c, const Palette& ramp, std::uint32_t seed, double scale, double bias, double contrast) {
    c.shade([&](int x, int y) {
        const double n = fbm(x / scale, y / scale, 4, seed);
        // bias and contrast stretch the noise before the ramp is applied. Example: n 0.6 with
        // contrast 1.7 and bias 0.08 gives t = 0.5 + 0.17 + 0.08 = 0.75.
        const double t = 0.5 + (n - 0.5) * contrast + bias;
        return ramp.banded(t, x, y);
    });
}

/// A cluster of stones: a shadow, a body and a lit top-left rim.
void stone(Canvas& c, double x, double y, double r, Colour shadow, Colour body, Colour light, Rng& rng) {
    // Each stone draws three values from the caller's rng, so every stone shifts what later
    // scatter loops draw.
    const double rx = r * rng.uniform(0.8, 1.25), ry = r * rng.uniform(0.7, 1.0), a = rng.uniform(-0.6, 0.6);
    // The shadow is offset 1.5 px down-right and the highlight sits up-left, matching light from
    // the top-left.
    c.fillEllipse(x + 1.5, y + 1.5, rx, ry, shadow, a);
    c.fillEllipse(x, y, rx, ry, body, a);
    c.fillEllipse(x - rx * 0.25, y - ry * 0.3, rx * 0.55, ry * 0.45, light, a);
}

/// The metal deck under the shield wall and the turret, tinted toward the region's ground.
void defenceDeck(Canvas& c, Region region) {
    const Palette& g = groundRamp(region);
    // Fixed steel greys are pulled toward the region's ground ramp, so only the tint changes
    // between regions.
    const Colour steel = mix(hex(0x3c4450), g[2], 0.35);
    const Colour steelDark = mix(hex(0x262c36), g[0], 0.35);
    const Colour steelLight = mix(hex(0x56606e), g[4], 0.3);
    const Colour seam = mix(hex(0x161a20), g[0], 0.3);
    c.shade(DECK_X, 0, W - DECK_X, H, [&](int x, int y) {
        // 32 px plates. The +8 puts the horizontal seams at y 24, 56 and so on. The vertical seams
        // start at x 684.
        const int px = (x - DECK_X) % 32, py = (y + 8) % 32;
        // Row and column 0 of each plate are seam, row and column 1 a lit bevel, and the four
        // points at 4 and 28 are rivets.
        if (px == 0 || py == 0)
            return seam;
        if (px == 1 || py == 1)
            return steelLight;
        if ((px == 4 || px == 28) && (py == 4 || py == 28))
            return steelLight;
        // Fixed seed 77 gives the same wear pattern in every region.
        const double n = fbm(x / 9.0, y / 9.0, 2, 77);
        return n > 0.7 ? mix(steel, steelDark, 0.5) : steel;
    });
    // The deck's front edge: a lip with a warning stripe.
    c.shade(DECK_X - 6, 0, 6, H, [&](int x, int y) {
        // The rightmost 2 px of the lip are a diagonal stripe in 4 px bands.
        if (x >= DECK_X - 2)
            return ((y + x) / 4) % 2 ? hex(0x1c1c20) : hex(0xd8a830);
        // The other 4 px are a shadow whose alpha rises 40, 65, 90, 115 toward the deck.
        return withAlpha(hex(0x000000), 40 + (x - DECK_X + 6) * 25);
    });
    // Turret pad: a ring of plates around the turret's pivot.
    c.fillCircle(PAD_X + 1, PAD_Y + 2, 30, withAlpha(seam, 200));
    // The shadow disc is drawn first, offset down-right, so the pad covers all but its edge.
    c.fillCircle(PAD_X, PAD_Y, 30, steelDark);
    c.ring(PAD_X, PAD_Y, 30, 2, steelLight);
    c.ring(PAD_X, PAD_Y, 24, 1, seam);
    c.fillCircle(PAD_X, PAD_Y, 23, steel);
    for (int i = 0; i < 8; ++i) {
        // Eight bolts at 45 degree steps, rotated by 0.39 rad, sit at radius 27, between the inner
        // seam at 24 and the rim at 30.
        const double a = i * 3.14159265 / 4 + 0.39;
        c.fillRect(static_cast<int>(PAD_X + std::cos(a) * 27), static_cast<int>(PAD_Y + std::sin(a) * 27), 1,
                   1, steelLight);
    }
}

/// Darkens the edges a little so the middle of the field carries the eye.
void vignette(Canvas& c, double strength) {
    c.shade([&](int x, int y) {
        // The ellipse is centred at 45% of the width, with radii of 62% of each side.
        const double dx = (x - W * 0.45) / (W * 0.62), dy = (y - H * 0.5) / (H * 0.62);
        // Zero where the normalised distance squared is under 0.55. Example: the top-left corner
        // gives 1.18 - 0.55 = 0.63, times strength 0.9 = 0.56, for alpha 67.
        const double v = std::clamp(dx * dx + dy * dy - 0.55, 0.0, 1.0) * strength;
        // An ordered threshold dithers the darkening. Returning 0 paints nothing, as in the other
        // shaders here.
        return v * 255 > bayer8(x, y) * 160 + 16 ? withAlpha(hex(0x000000), static_cast<int>(v * 120)) : 0;
    });
}

} // namespace

Canvas drawBgDark() {
    Canvas c(W, H);
    const Palette& g = groundRamp(Region::Dark);
    ground(c, g, 11, 70, 0.08, 1.7);
    Rng rng(5);
    // Cracks in the cave floor.
    for (int i = 0; i < 26; ++i) {
        // Each crack is a random walk of 3 px steps whose heading turns by up to 0.7 rad per step.
        double x = rng.uniform(0, DECK_X), y = rng.uniform(0, H), a = rng.uniform(0, 6.283);
        for (int s = 0, n = rng.range(12, 40); s < n; ++s) {
            const double nx = x + std::cos(a) * 3, ny = y + std::sin(a) * 3;
            c.line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny),
                   g[0]);
            // A faint light line offset by 1 px gives each crack a lit lower edge.
            c.line(static_cast<int>(x) + 1, static_cast<int>(y) + 1, static_cast<int>(nx) + 1,
                   static_cast<int>(ny) + 1, withAlpha(g[4], 90));
            x = nx;
            y = ny;
            a += rng.uniform(-0.7, 0.7);
        }
    }
    for (int i = 0; i < 70; ++i)
        stone(c, rng.uniform(0, DECK_X), rng.uniform(0, H), rng.uniform(2, 7), g[0], g[3], g[5], rng);
    // Glowing fungus clusters: the only colour in the dark.
    for (int i = 0; i < 18; ++i) {
        const double x = rng.uniform(10, DECK_X - 20), y = rng.uniform(10, H - 10);
        // Two translucent discs make the glow under each cluster of caps.
        c.fillCircle(x, y, 9, withAlpha(hex(0x30d0c0), 18));
        c.fillCircle(x, y, 5, withAlpha(hex(0x30d0c0), 22));
        for (int k = 0, n = rng.range(3, 6); k < n; ++k) {
            const double fx = x + rng.uniform(-5, 5), fy = y + rng.uniform(-4, 4);
            c.fillCircle(fx, fy, 1.6, hex(0x1f8f88));
            c.plot(static_cast<int>(fx), static_cast<int>(fy) - 1, hex(0x8ff8e8));
        }
    }
    // The vignette comes before the deck, because the deck overwrites every pixel from DECK_X
    // rightward and so stays undimmed.
    vignette(c, 0.9);
    defenceDeck(c, Region::Dark);
    return c;
}

Canvas drawBgSnow() {
    Canvas c(W, H);
    const Palette& g = groundRamp(Region::Snow);
    ground(c, g, 21, 90, 0.12, 1.5);
    Rng rng(6);
    // Frozen ponds.
    for (int i = 0; i < 4; ++i) {
        const double x = rng.uniform(60, DECK_X - 80), y = rng.uniform(40, H - 40);
        const double rx = rng.uniform(30, 60), ry = rng.uniform(18, 30);
        // A rim in g[1], 2 px larger and shifted down, then the ice, then a lighter inner sheen.
        c.fillEllipse(x, y + 2, rx + 2, ry + 2, g[1]);
        c.fillEllipse(x, y, rx, ry, hex(0x9fd2ea));
        c.fillEllipse(x - rx * 0.15, y - ry * 0.1, rx * 0.8, ry * 0.7, hex(0xb8e2f4));
        for (int k = 0; k < 3; ++k) {
            const double sx = x + rng.uniform(-rx * 0.6, rx * 0.4), sy = y + rng.uniform(-ry * 0.5, ry * 0.5);
            c.line(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sx + 6),
                   static_cast<int>(sy - 3), hex(0xffffff));
        }
    }
    // Rocks poking out of the snow, with snow caps.
    for (int i = 0; i < 40; ++i) {
        const double x = rng.uniform(0, DECK_X), y = rng.uniform(0, H), r = rng.uniform(2.5, 7);
        stone(c, x, y, r, g[0], hex(0x5d6680), hex(0x7c86a0), rng);
        // A snow cap sits on the upper part of each rock.
        c.fillEllipse(x - r * 0.2, y - r * 0.35, r * 0.7, r * 0.4, g[5]);
    }
    // Pines seen from above: layered stars of dark green with snow on the tips.
    for (int i = 0; i < 16; ++i) {
        const double x = rng.uniform(10, DECK_X - 30), y = rng.uniform(10, H - 10), r = rng.uniform(9, 15);
        c.fillCircle(x + 3, y + 4, r, withAlpha(g[0], 160));
        for (int layer = 0; layer < 3; ++layer) {
            // Three layers shrink by 30% each and turn by 0.2 rad. Sixteen points alternating full
            // and 0.62 radius make an eight-pointed star.
            const double lr = r * (1.0 - layer * 0.3);
            std::vector<Point> star;
            for (int k = 0; k < 16; ++k) {
                const double a = k * 3.14159265 / 8 + layer * 0.2;
                const double rr = k % 2 ? lr * 0.62 : lr;
                star.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
            }
            c.fillPolygon(star, layer == 0 ? hex(0x1f4a40) : layer == 1 ? hex(0x2b6250) : hex(0x3a7a60));
        }
        for (int k = 0; k < 5; ++k)
            c.plot(static_cast<int>(x + rng.uniform(-r, r) * 0.6),
                   static_cast<int>(y + rng.uniform(-r, r) * 0.6), g[5]);
    }
    vignette(c, 0.45);
    defenceDeck(c, Region::Snow);
    // Snow drifted onto the deck's edge.
    c.shade(DECK_X - 6, 0, 40, H, [&](int x, int y) {
        const double n = fbm(x / 6.0, y / 14.0, 2, 9);
        // The edge term grows toward the left. At DECK_X - 6 it adds 0.4, so noise above 0.45 is
        // enough. At DECK_X + 10 it adds 0, so only noise above 0.85 drifts onto the deck.
        return n + (DECK_X + 10 - x) / 40.0 > 0.85 ? g[4] : 0;
    });
    return c;
}

Canvas drawBgGrass() {
    Canvas c(W, H);
    const Palette& g = groundRamp(Region::Grass);
    ground(c, g, 31, 60, 0.0, 1.5);
    Rng rng(7);
    // A worn dirt track running toward the defences.
    const Palette dirt{hex(0x5e4428), hex(0x7a5a36), hex(0x957046), hex(0xaa8656)};
    c.shade(0, 0, DECK_X, H, [&](int x, int y) {
        // The track winds with two sine waves of different period.
        const double centre = H * 0.5 + std::sin(x / 95.0) * 60 + std::sin(x / 37.0 + 1) * 14;
        // The half width is 26 px plus noise scaled by 16.
        const double half = 26 + fbm(x / 20.0, 3, 2, 5) * 16;
        // Noise of up to ±5 px roughens the track's edges.
        const double d = std::abs(y - centre) + (fbm(x / 7.0, y / 7.0, 2, 8) - 0.5) * 10;
        if (d > half)
            return Colour(0);
        // The tone varies with noise and grows lighter toward the edges, with up to 0.25 added by
        // d / half.
        return dirt.dithered(0.35 + (fbm(x / 14.0, y / 14.0, 3, 12) - 0.5) * 1.4 + (d / half) * 0.25, x, y);
    });
    // Grass tufts.
    for (int i = 0; i < 900; ++i) {
        const int x = rng.range(0, DECK_X), y = rng.range(0, H);
        const Colour dark = g[0], light = g[5];
        // Each tuft is four pixels: a dark root, two light blades and a tip.
        c.plot(x, y, dark);
        c.plot(x - 1, y - 1, light);
        c.plot(x + 1, y - 1, light);
        c.plot(x, y - 2, g[4]);
    }
    // Bushes and flowers.
    for (int i = 0; i < 22; ++i) {
        const double x = rng.uniform(10, DECK_X - 30), y = rng.uniform(10, H - 10), r = rng.uniform(7, 13);
        c.fillCircle(x + 2, y + 3, r, withAlpha(g[0], 200));
        c.fillCircle(x, y, r, hex(0x2a5e2c));
        c.fillCircle(x - r * 0.2, y - r * 0.25, r * 0.7, hex(0x3c7c34));
        c.fillCircle(x - r * 0.35, y - r * 0.4, r * 0.35, hex(0x5a9c42));
        // About half the bushes get four red berries.
        if (rng.chance(0.5))
            for (int k = 0; k < 4; ++k)
                c.plot(static_cast<int>(x + rng.uniform(-r, r) * 0.7),
                       static_cast<int>(y + rng.uniform(-r, r) * 0.7), hex(0xe84860));
    }
    const Colour petals[] = {hex(0xf8f0d8), hex(0xf8d048), hex(0xe870a8), hex(0x88b8f8)};
    for (int i = 0; i < 160; ++i) {
        const int x = rng.range(0, DECK_X - 4), y = rng.range(0, H);
        const Colour p = petals[rng.range(0, 3)];
        // A plus-shaped cross of petals around a yellow centre.
        c.plot(x, y - 1, p);
        c.plot(x - 1, y, p);
        c.plot(x + 1, y, p);
        c.plot(x, y + 1, p);
        c.plot(x, y, hex(0xf8c030));
    }
    for (int i = 0; i < 30; ++i)
        stone(c, rng.uniform(0, DECK_X), rng.uniform(0, H), rng.uniform(2, 5), g[0], hex(0x7c8078),
              hex(0xa8ac9c), rng);
    vignette(c, 0.6);
    defenceDeck(c, Region::Grass);
    return c;
}

Canvas drawBgSand() {
    Canvas c(W, H);
    const Palette& g = groundRamp(Region::Sand);
    // Wind ripples: bands bent by noise.
    c.shade([&](int x, int y) {
        // Low-frequency noise bends the straight diagonal bands of the sine into ripples.
        const double warp = fbm(x / 80.0, y / 80.0, 3, 41) * 40;
        const double ripple = std::sin((x * 0.35 + y * 0.9 + warp * 2.2) / 5.5);
        const double dune = fbm(x / 140.0, y / 140.0, 3, 42);
        // Broad dune noise sets the tone, and the ripple adds only ±0.09 on top.
        const double t = 0.5 + (dune - 0.5) * 1.7 + ripple * 0.09;
        return g.banded(t, x, y);
    });
    Rng rng(8);
    for (int i = 0; i < 45; ++i)
        stone(c, rng.uniform(0, DECK_X), rng.uniform(0, H), rng.uniform(2, 6), g[0], hex(0x8a5c36),
              hex(0xae7c4c), rng);
    // Cacti from above: round pads with spines and the odd flower.
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(10, DECK_X - 30), y = rng.uniform(10, H - 10), r = rng.uniform(5, 9);
        c.fillCircle(x + 2, y + 3, r + 1, withAlpha(g[0], 200));
        c.fillCircle(x, y, r, hex(0x3f7a3a));
        c.fillCircle(x - 1, y - 1, r * 0.7, hex(0x52953f));
        c.ring(x, y, r, 1, hex(0x2c5a2c));
        for (int k = 0; k < 8; ++k) {
            // 0.785 is about a quarter turn of pi, so eight spines ring each pad, 1 px outside it.
            const double a = k * 0.785;
            c.plot(static_cast<int>(x + std::cos(a) * (r + 1)), static_cast<int>(y + std::sin(a) * (r + 1)),
                   hex(0xf8f0c8));
        }
        if (rng.chance(0.4))
            c.fillCircle(x + 1, y - 1, 1.5, hex(0xe8508a));
    }
    // Bleached bones.
    for (int i = 0; i < 6; ++i) {
        const double x = rng.uniform(20, DECK_X - 40), y = rng.uniform(20, H - 20), a = rng.uniform(0, 3.14);
        const Point p{x, y}, q{x + std::cos(a) * 10, y + std::sin(a) * 10};
        // The shadow line is the same bone offset by 1 px, drawn first.
        c.thickLine({p.x + 1, p.y + 1}, {q.x + 1, q.y + 1}, 2, g[0]);
        c.thickLine(p, q, 2, hex(0xf4ecd8));
        c.fillCircle(p.x, p.y, 1.8, hex(0xf4ecd8));
        c.fillCircle(q.x, q.y, 1.8, hex(0xf4ecd8));
    }
    vignette(c, 0.5);
    defenceDeck(c, Region::Sand);
    c.shade(DECK_X - 6, 0, 30, H, [&](int x, int y) {
        const double n = fbm(x / 5.0, y / 12.0, 2, 19);
        // Like the snow drift, sand in g[3] spills onto the deck's edge, thinning out to the
        // right.
        return n + (DECK_X + 2 - x) / 30.0 > 0.9 ? g[3] : 0;
    });
    return c;
}

Canvas drawBgBoss() {
    Canvas c(W, H);
    const Palette& g = groundRamp(Region::Boss);
    ground(c, g, 51, 50, -0.05, 1.7);
    // Lava veins where the noise field crosses its middle, with a dithered glow around them.
    const Palette lava{hex(0x6a1410), hex(0xb02a14), hex(0xf05a1c), hex(0xffa030), hex(0xffe070)};
    c.shade(0, 0, DECK_X, H, [&](int x, int y) {
        const double n = fbm(x / 110.0, y / 110.0, 4, 52);
        // d grows with the distance of the noise from 0.5. Dividing by a second noise widens the
        // veins where that noise is high.
        const double d = std::abs(n - 0.5) * 150 / (0.4 + fbm(x / 40.0, y / 40.0, 2, 53));
        // The hottest core is used below 1.4, a cooler edge below 3.2, and a dithered dark glow
        // out to 6.
        if (d < 1.4)
            return lava.dithered(0.95 - d * 0.2, x, y);
        if (d < 3.2)
            return lava.dithered(0.55 - (d - 1.4) * 0.3, x, y);
        if (d < 6)
            return (6 - d) / 6 > bayer8(x, y) + 0.35 ? lava[0] : Colour(0);
        return Colour(0);
    });
    Rng rng(9);
    // Basalt boulders and glowing embers.
    for (int i = 0; i < 50; ++i)
        stone(c, rng.uniform(0, DECK_X), rng.uniform(0, H), rng.uniform(3, 8), hex(0x050203), g[3], g[5],
              rng);
    for (int i = 0; i < 120; ++i) {
        const int x = rng.range(0, DECK_X), y = rng.range(0, H);
        // About 30% of the embers are bright yellow and the rest dull red.
        c.plot(x, y, rng.chance(0.3) ? hex(0xffd060) : hex(0xc0401c));
    }
    vignette(c, 1.0);
    defenceDeck(c, Region::Boss);
    return c;
}

Canvas drawBgMenu() {
    // The meadow by night: the grass region under a blue grade, with fireflies over it.
    Canvas c = drawBgGrass();
    c.shade([&](int x, int y) {
        const Colour p = c.get(x, y);
        // Luma with weights 3:5:2.
        const int l = (redOf(p) * 3 + greenOf(p) * 5 + blueOf(p) * 2) / 10;
        // Each pixel is recoloured by luma into blue. Example: white becomes (89, 146, 202) and
        // black becomes (0, 6, 24).
        c.set(x, y, rgba(l * 35 / 100, l * 55 / 100 + 6, l * 70 / 100 + 24));
        // The shader itself paints nothing: all the work is the c.set above.
        return Colour(0);
    });
    Rng rng(12);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.uniform(0, DECK_X - 10), y = rng.uniform(0, H);
        // A wide faint halo, a brighter inner disc and a pale centre pixel. The fireflies stay
        // clear of the deck.
        c.fillCircle(x, y, 4, withAlpha(hex(0xd8f060), 30));
        c.fillCircle(x, y, 2, withAlpha(hex(0xd8f060), 60));
        c.set(static_cast<int>(x), static_cast<int>(y), hex(0xf8ffb0));
    }
    return c;
}

} // namespace assetgen

// The beach event's images, seen from above like the regions: the sea on the left where the crabs come
// ashore, open sand to cross, the build strip and the castle column on the right, the turret's boardwalk at
// the right edge. Everything goes into lib/beach.pak, whose slots are small, so each image keeps to a
// handful of flat colours (stored as a palette PNG) and the backdrop's texture repeats in tiles.
#include "../Images.hpp"

#include "../ImageAsset.hpp"
#include "../Noise.hpp"
#include "../Rng.hpp"

#include <cmath>

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979;
constexpr int W = 853;
constexpr int H = 480;
constexpr int BUILD_X = 576;  // left edge of the build grid
constexpr int CASTLE_X = 768; // the castle column
constexpr int WALK_X = 786;   // the boardwalk under the turret
constexpr double PAD_X = 828, PAD_Y = 240;

// The backdrop's sixteen colours.
constexpr Colour DEEP = hex(0x1d6fa4);
constexpr Colour SEA = hex(0x2f94c6);
constexpr Colour SHALLOW = hex(0x5cc6d6);
constexpr Colour FOAM = hex(0xf2fbfc);
constexpr Colour WET = hex(0xcfa76a);
constexpr Colour SAND_DARK = hex(0xddb879);
constexpr Colour SAND = hex(0xecd29b);
constexpr Colour SAND_LIGHT = hex(0xf7e5b9);
constexpr Colour WOOD_DARK = hex(0x6e4226);
constexpr Colour WOOD = hex(0xa2673a);
constexpr Colour WOOD_LIGHT = hex(0xc68b54);
constexpr Colour SHELL = hex(0xf3a9a0);
constexpr Colour STAR = hex(0xe8663a);
constexpr Colour WEED = hex(0x3f7f4a);
constexpr Colour INK = hex(0x3c2416);
constexpr Colour GRAIN = hex(0xe4c48a);

/// Where the water ends on row y.
double shoreline(int y) {
    return 46 + 13 * std::sin(y / 41.0) + 6 * std::sin(y / 17.0 + 1.3) + 3 * std::sin(y / 7.0 + 0.4);
}

/// Width of the wet band behind the water's edge on row y.
double wetWidth(int y) {
    return 24 + 7 * std::sin(y / 29.0 + 2.0) + 4 * std::sin(y / 11.0);
}

/// The sand's texture: a 64 x 64 tile of sparse grains and small dips, repeated so it packs well.
Colour sandGrain(int x, int y) {
    const int tx = x & 63, ty = y & 63;
    const double h = hash01(tx, ty, 901);
    if (h < 0.012)
        return SAND_DARK;
    if (h < 0.022)
        return SAND_LIGHT;
    if (h < 0.03)
        return GRAIN;
    return 0;
}

void starfish(Canvas& c, double x, double y, double r, double turn) {
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        const double a = turn + i * PI / 5, rr = i % 2 ? r * 0.4 : r;
        star.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    c.fillPolygon(star, STAR);
    c.set(static_cast<int>(x), static_cast<int>(y), SHELL);
}

void shell(Canvas& c, int x, int y, bool flip) {
    // A little fan shell: three pink rows narrowing to the hinge, ribbed with darker sand.
    const int d = flip ? -1 : 1;
    c.fillRect(x - 2, y, 5, 1, SHELL);
    c.fillRect(x - 2, y + d, 5, 1, SHELL);
    c.fillRect(x - 1, y + 2 * d, 3, 1, SHELL);
    c.set(x - 1, y, SAND_DARK);
    c.set(x + 1, y, SAND_DARK);
    c.set(x, y + 3 * d, WET);
}

void pebble(Canvas& c, double x, double y, double r) {
    c.fillEllipse(x + 1, y + 1, r, r * 0.8, WET);
    c.fillEllipse(x, y, r, r * 0.8, SAND_DARK);
    c.set(static_cast<int>(x - r * 0.3), static_cast<int>(y - r * 0.3), SAND_LIGHT);
}

/// A tuft of beach grass from above: short blades fanning out.
void grass(Canvas& c, double x, double y, Rng& rng) {
    for (int i = 0; i < 7; ++i) {
        const double a = -PI / 2 + rng.uniform(-1.2, 1.2), len = rng.uniform(3, 6);
        c.line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + std::cos(a) * len),
               static_cast<int>(y + std::sin(a) * len), WEED);
    }
}

/// Footprints: pairs of small dips in the sand along a wandering path.
void footprints(Canvas& c, double x, double y, double heading, int steps) {
    for (int i = 0; i < steps; ++i) {
        const double side = i % 2 ? 2.5 : -2.5;
        const double px = x - std::sin(heading) * side, py = y + std::cos(heading) * side;
        c.fillEllipse(px, py, 2.2, 1.3, SAND_DARK, heading);
        c.set(static_cast<int>(px + std::cos(heading) * 2), static_cast<int>(py + std::sin(heading) * 2),
              GRAIN);
        x += std::cos(heading) * 9;
        y += std::sin(heading) * 9;
        heading += std::sin(i * 0.7) * 0.08;
    }
}

// --- creatures -------------------------------------------------------------------------------------

constexpr Colour CRAB_INK = hex(0x4a1612);
constexpr Colour CRAB = hex(0xd9452d);
constexpr Colour CRAB_LIGHT = hex(0xf47d4c);
constexpr Colour EYE = hex(0xfdf6e8);

/// A pincer at (x, y) opening by `open` (0 shut, 1 wide), pointing up and a little outward by `lean`.
void pincer(Canvas& c, double x, double y, double open, double lean, Colour body, Colour light) {
    c.fillEllipse(x, y, 2.4, 2.0, body);
    const double a = -PI / 2 + lean;
    const double spread = 0.25 + open * 0.55;
    for (int side = -1; side <= 1; side += 2) {
        const double b = a + side * spread;
        c.thickLine({x, y}, {x + std::cos(b) * 3.6, y + std::sin(b) * 3.6}, 1.6, body);
    }
    c.set(static_cast<int>(x - 1), static_cast<int>(y - 1), light);
}

/// A crab's claw held up, 3 x 4 pixels with its top-left corner at (x, y): the right claw, or its mirror
/// image for the left. `open`: 0 shut, 1 half open, 2 wide open.
void crabClaw(Canvas& c, int x, int y, int open, bool left) {
    static constexpr const char* CLAWS[3][4] = {
        {".xx", "x+x", "xxx", ".x."},
        {"x.x", "x+x", "xxx", ".x."},
        {"x.x", "x.x", "+xx", ".x."},
    };
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) {
            const char p = CLAWS[open][j][left ? 2 - i : i];
            if (p != '.')
                c.set(x + i, y + j, p == '+' ? CRAB_LIGHT : CRAB);
        }
}

/// One crab frame: how far the eyes are raised, each claw's opening (as for crabClaw) and lift, how far
/// the right claw reaches out to the right, and the step of the walk (-1 standing).
struct CrabPose {
    int eyeUp, leftOpen, leftUp, rightOpen, rightUp, rightOut, step;
};

constexpr CrabPose CRAB_POSES[] = {
    {0, 1, 0, 1, 0, 0, -1}, // 0 stand
    {1, 2, 0, 2, 0, 0, -1}, // 1 idle: eyes up, claws wide
    {0, 1, 0, 1, 0, 0, 0},  // 2 walk: the legs lift in turn,
    {0, 0, 0, 1, 0, 0, 1},  // 3 the claws work
    {0, 1, 0, 0, 0, 0, 2},  // 4
    {0, 1, 0, 2, 1, 0, -1}, // 5 attack: the leading claw rises wide open,
    {0, 0, 1, 0, 0, 2, -1}, // 6 snaps shut reaching out to the right,
    {0, 1, 0, 1, 0, 1, -1}, // 7 and comes back half open
};

/// Crab frames (26 x 15): 0 stand, 1 idle, 2-4 walk, 5-7 snapping attack. The crab faces the viewer and
/// scuttles sideways to the right: a flat shell, the claws held up at its sides, eyes on stalks and thin
/// legs splayed under it. It keeps to its hitbox, the frame's columns 2-19 and rows 6-14, where the laser
/// can hit it; only the eyes when raised, their ink caps and a claw that rises or snaps out peek past it.
void crabFrame(Canvas& c, int frame) {
    const CrabPose& pose = CRAB_POSES[frame];
    constexpr int TOP = 9; // the shell's top row
    Canvas body(26, 15);
    // Shell, lit from the top left.
    body.fillRect(8, TOP, 6, 1, CRAB);
    body.fillRect(7, TOP + 1, 8, 2, CRAB);
    body.fillRect(8, TOP + 3, 6, 1, CRAB);
    body.fillRect(8, TOP + 1, 3, 1, CRAB_LIGHT);
    crabClaw(body, 4, 7 - pose.leftUp, pose.leftOpen, true);
    crabClaw(body, 15 + pose.rightOut, 7 - pose.rightUp, pose.rightOpen, false);
    body.outline(CRAB_INK);
    // Eyes on thin stalks above the shell, capped with ink but otherwise bare, so they stand apart.
    for (int ex : {9, 12}) {
        const int ey = 6 - pose.eyeUp;
        body.fillRect(ex, ey + 1, 1, TOP - ey - 1, CRAB);
        body.set(ex, ey, EYE);
        body.set(ex, ey - 1, CRAB_INK);
    }
    // Legs: three a side, thin, fanning out from under the shell (the left side given, the right mirrors it
    // about the hitbox's middle); each step of the walk lifts another foot on either side.
    static constexpr int HIPS[3][2] = {{8, 12}, {7, 12}, {6, 11}};
    static constexpr int FEET[3][2] = {{7, 14}, {4, 14}, {2, 13}};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            const int lift = pose.step >= 0 && (i + pose.step + side) % 3 == 0 ? 1 : 0;
            auto x = [side](int left) { return side == 0 ? left : 21 - left; };
            body.line(x(HIPS[i][0]), HIPS[i][1], x(FEET[i][0] + lift), FEET[i][1] - lift, CRAB_INK);
        }
    c.blit(body, 0, 0);
}

constexpr Colour HERMIT_INK = hex(0x3a1e16);
constexpr Colour HERMIT = hex(0xe8703e);
constexpr Colour SHELL_DARK = hex(0x6c5c86);
constexpr Colour SHELL_MID = hex(0xb4aed0);
constexpr Colour SHELL_LIGHT = hex(0xeae6f6);

/// The hermit crab's shell: a cone curling into a spiral, its opening to the right.
void hermitShell(Canvas& c, double x, double y, double tilt) {
    c.fillEllipse(x, y, 6.4, 5.4, SHELL_MID, tilt);
    c.fillEllipse(x - 1.4, y - 2.2, 3.4, 1.6, SHELL_LIGHT, tilt);
    c.ring(x - 0.8, y + 0.2, 3.5, 1, SHELL_DARK);
    c.fillCircle(x - 1.1, y + 0.3, 1.0, SHELL_DARK);
    // A little point at the back where the spiral ends.
    c.fillPolygon({{x - 6, y - 1}, {x - 8.2, y + 1.5}, {x - 5.5, y + 2.5}}, SHELL_MID);
    c.fillEllipse(x + 5.4, y + 1.2, 1.1, 3.0, SHELL_DARK, tilt);
}

/// Hermit crab frames (21 x 15): 0-2 idle, 3-8 walk, 9-13 withdrawing (13 hidden), 14-15 peeking out.
void hermitFrame(Canvas& c, int frame) {
    // How far the crab is out of its shell (1 out, 0 hidden), its stride, and the shell's bob and tilt.
    double out = 1, bob = 0, tilt = 0, eyeUp = 0, claw = 0;
    int gait = -1;
    if (frame <= 2) {
        eyeUp = frame == 1 ? -1 : 0;
        claw = frame == 2 ? 1 : 0;
    } else if (frame <= 8) {
        gait = frame - 3;
        bob = (gait % 3 == 1) ? -1 : 0;
    } else if (frame <= 13) {
        static constexpr double outs[] = {0.8, 0.6, 0.4, 0.2, 0};
        out = outs[frame - 9];
        bob = frame >= 12 ? 1 : 0;
    } else {
        out = frame == 14 ? 0.3 : 0.6;
        tilt = frame == 14 ? -0.15 : 0.08;
        bob = frame == 14 ? 1 : 0;
    }
    const double sx = 8.5, sy = 7.6 + bob;
    Canvas body(21, 15);
    if (out > 0) {
        const double ox = sx + 5 + out * 1.5; // where the body leaves the shell
        // Legs: three in front, walking in turns; they fold away first when the crab withdraws.
        if (out > 0.35)
            for (int i = 0; i < 3; ++i) {
                const double lift = gait >= 0 && (i + gait) % 2 == 0 ? -1.2 : 0;
                const double reach = gait >= 0 ? std::sin((gait + i * 2) * PI / 3) * 1.2 : 0;
                const double hx = ox - 2 + i * 1.5, fx = ox - 3 + i * 3.0 * out + reach;
                body.line(static_cast<int>(hx), static_cast<int>(sy + 3), static_cast<int>(fx + 1),
                          static_cast<int>(std::min(14.0, sy + 6.5 + lift)), HERMIT);
                body.set(static_cast<int>(fx + 1), static_cast<int>(std::min(14.0, sy + 6.5 + lift)), HERMIT);
            }
        // The head and the big claw held in front.
        body.fillEllipse(ox, sy + 1, 2.0 * out + 1.2, 2.6, HERMIT);
        if (out > 0.15) {
            const double clawX = ox + 1.5 + 2.5 * out, clawY = sy + 2.5 - claw;
            body.thickLine({ox, sy + 2}, {clawX, clawY}, 1.6, HERMIT);
            pincer(body, clawX + 0.5, clawY, 0.35 + claw * 0.5, 1.25, HERMIT, SHELL_LIGHT);
        }
        // Eye stalks.
        if (out > 0.5)
            for (int k = 0; k < 2; ++k) {
                const int ex = static_cast<int>(ox + 0.5 + k * 2);
                const int ey = static_cast<int>(sy - 2.5 - 2 * out + eyeUp + (k ? 0.5 : 0));
                body.line(ex, ey + 1, ex, static_cast<int>(sy), HERMIT);
                body.set(ex, ey, EYE);
            }
    }
    hermitShell(body, sx, sy, tilt);
    body.outline(HERMIT_INK);
    c.blit(body, 0, 0);
}

// --- castles ---------------------------------------------------------------------------------------

constexpr Colour CASTLE_INK = hex(0x5e3c20);
constexpr Colour CASTLE_SHADE = hex(0xb48650);
constexpr Colour CASTLE = hex(0xdcb274);
constexpr Colour CASTLE_LIGHT = hex(0xf2d49c);
constexpr Colour FLAG = hex(0xe04a3a);

/// A tower of sand from the front: body, crenellated top, lit left side; `height` from the base line.
void tower(Canvas& c, int x, int base, int w, int height) {
    const int top = base - height;
    c.fillRect(x, top + 2, w, height - 2, CASTLE);
    for (int i = 0; i < w; i += 2)
        c.fillRect(x + i, top, 1, 2, CASTLE);
    c.fillRect(x, top + 2, 1, height - 2, CASTLE_LIGHT);
    c.fillRect(x + w - 1, top + 2, 1, height - 2, CASTLE_SHADE);
}

/// Knocks a bite out of the castle: a ragged hole where sand fell away, a crack and crumbs at the foot.
void damage(Canvas& c, const std::vector<Point>& bite, int crackX, int crackY, int crackLen) {
    Canvas hole(c.width(), c.height());
    hole.fillPolygon(bite, hex(0xffffff));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (alphaOf(hole.get(x, y)))
                c.set(x, y, 0);
    for (int i = 0; i < crackLen; ++i)
        c.set(crackX + (i % 3 == 2 ? 1 : 0) + i / 3, crackY + i, CASTLE_SHADE);
}

Canvas castleSmall(bool damaged) {
    Canvas c(16, 16);
    tower(c, 2, 15, 12, 11);
    tower(c, 5, 6, 6, 3);
    c.fillRect(6, 10, 4, 5, CASTLE_SHADE); // gate
    c.fillRect(7, 9, 2, 1, CASTLE_SHADE);
    c.fillRect(4, 7, 1, 2, CASTLE_SHADE); // windows
    c.fillRect(11, 7, 1, 2, CASTLE_SHADE);
    if (damaged)
        damage(c, {{9, 0}, {16, 0}, {16, 9}, {13, 7}, {12, 4}, {10, 3}}, 4, 9, 5);
    c.outline(CASTLE_INK);
    return c;
}

Canvas castleLarge(bool damaged) {
    Canvas c(32, 32);
    tower(c, 4, 31, 24, 16);  // the wall
    tower(c, 1, 31, 8, 24);   // left tower
    tower(c, 23, 31, 8, 24);  // right tower
    tower(c, 11, 20, 10, 12); // the keep
    c.fillRect(15, 24, 2, 1, CASTLE_SHADE);
    c.fillRect(14, 25, 4, 6, CASTLE_SHADE); // gate
    for (int wx : {4, 26, 15})
        c.fillRect(wx, wx == 15 ? 11 : 14, 2, 3, CASTLE_SHADE);
    // A flag on the keep.
    c.fillRect(16, 1, 1, 7, CASTLE_INK);
    c.fillRect(17, 1, 4, 3, FLAG);
    if (damaged) {
        damage(c, {{22, 0}, {32, 0}, {32, 20}, {28, 16}, {26, 11}, {23, 9}}, 8, 20, 7);
        c.fillRect(17, 1, 4, 3, 0);
        c.fillRect(17, 3, 3, 2, FLAG); // the flag droops
    }
    c.outline(CASTLE_INK);
    return c;
}

// --- palms and coconuts ----------------------------------------------------------------------------

constexpr Colour LEAF_DARK = hex(0x2d6a3a);
constexpr Colour LEAF = hex(0x4f9a44);
constexpr Colour LEAF_LIGHT = hex(0x86c45a);
constexpr Colour NUT_DARK = hex(0x4a2c18);
constexpr Colour NUT = hex(0x86522c);

/// A palm crown from above: fronds as curved leaves around the trunk's top.
Canvas palm(int size, int fronds, std::uint32_t seed) {
    Canvas c(size, size);
    const double cx = size * 0.5, cy = size * 0.5, r = size * 0.5 - 1.5;
    Rng rng(seed);
    for (int i = 0; i < fronds; ++i) {
        const double a = i * 2 * PI / fronds + rng.uniform(-0.2, 0.2);
        const double len = r * rng.uniform(0.85, 1.0);
        for (double t = 0.15; t <= 1.0; t += 0.5 / len) {
            const double bend = t * t * 0.35;
            const double px = cx + std::cos(a + bend) * len * t, py = cy + std::sin(a + bend) * len * t;
            const double half = std::sin(t * PI) * size * 0.09 + 0.6;
            c.fillEllipse(px, py, half, half, t > 0.6 ? LEAF : LEAF_DARK);
        }
        // The midrib, light.
        for (double t = 0.2; t <= 0.85; t += 0.5 / len)
            c.set(static_cast<int>(cx + std::cos(a + t * t * 0.35) * len * t),
                  static_cast<int>(cy + std::sin(a + t * t * 0.35) * len * t), LEAF_LIGHT);
    }
    c.fillCircle(cx, cy, size * 0.07 + 0.6, NUT);
    c.outline(LEAF_DARK);
    return c;
}

void coconutAt(Canvas& c, double x, double y, double r) {
    c.fillCircle(x, y, r, NUT);
    c.fillCircle(x - r * 0.3, y - r * 0.3, r * 0.45, hex(0xa8703e));
    c.set(static_cast<int>(x + r * 0.2), static_cast<int>(y + r * 0.25), NUT_DARK);
}

/// A beach umbrella from above: a round canopy of alternating red and white panels with its shadow.
void umbrella(Canvas& c, double x, double y, double r) {
    c.fillEllipse(x + r * 0.45, y + r * 0.35, r, r * 0.9, WET);
    Canvas top(c.width(), c.height());
    top.shade(static_cast<int>(x - r - 1), static_cast<int>(y - r - 1), static_cast<int>(2 * r + 3),
              static_cast<int>(2 * r + 3), [&](int px, int py) {
                  const double dx = px + 0.5 - x, dy = py + 0.5 - y, d = std::hypot(dx, dy);
                  if (d > r)
                      return Colour(0);
                  const int panel = static_cast<int>(std::floor((std::atan2(dy, dx) + PI) / (PI / 4)));
                  const bool lit = dx + dy < 0;
                  if (d < 1.5)
                      return WOOD_DARK;
                  if (panel % 2)
                      return lit ? FOAM : SAND_LIGHT;
                  return lit ? FLAG : STAR;
              });
    top.outline(INK);
    c.blit(top, 0, 0);
}

/// A striped towel laid on the sand.
void towel(Canvas& c, int x, int y, int w, int h) {
    c.fillRect(x + 2, y + 2, w, h, WET);
    c.shade(x, y, w, h, [&](int px, int) {
        const int band = ((px - x) / 4) % 3;
        return band == 0 ? SHALLOW : band == 1 ? FOAM : SEA;
    });
    c.rect(x, y, w, h, INK);
}

/// A palm crown from above with the shadow it throws on the sand.
void palmOnSand(Canvas& c, const Canvas& crown, int x, int y) {
    Canvas shadow(crown.width(), crown.height());
    for (int py = 0; py < crown.height(); ++py)
        for (int px = 0; px < crown.width(); ++px)
            if (alphaOf(crown.get(px, py)) && (px + py) % 2 == 0)
                shadow.set(px, py, WET);
    c.blit(shadow, x + 8, y + 6);
    c.blit(crown, x, y);
}

} // namespace

Canvas drawBeachBackground() {
    Canvas c(W, H);
    // Sand, with its tiled grains.
    c.shade([&](int x, int y) {
        const Colour g = sandGrain(x, y);
        return g ? g : SAND;
    });
    // Low dunes: broad patches of deeper sand with a dithered rim.
    const struct {
        double x, y, rx, ry, turn;
    } dunes[] = {{250, 120, 90, 40, 0.3},
                 {420, 330, 110, 45, -0.2},
                 {180, 400, 70, 30, 0.1},
                 {470, 60, 70, 26, -0.1},
                 {330, 230, 60, 24, 0.5}};
    c.shade([&](int x, int y) {
        for (const auto& d : dunes) {
            const double dx = x + 0.5 - d.x, dy = y + 0.5 - d.y;
            const double u = dx * std::cos(d.turn) + dy * std::sin(d.turn);
            const double v = -dx * std::sin(d.turn) + dy * std::cos(d.turn);
            const double e = u * u / (d.rx * d.rx) + v * v / (d.ry * d.ry);
            if (e < 0.8)
                return sandGrain(x, y) ? Colour(0) : GRAIN;
            if (e < 1.0 && (x + y) % 2 == 0)
                return GRAIN;
        }
        return Colour(0);
    });
    // The build strip: raked smooth, framed by a line drawn in the sand.
    c.shade(BUILD_X, 0, CASTLE_X - BUILD_X, H, [&](int x, int y) {
        if (x == BUILD_X || x == BUILD_X + 1)
            return ((y / 6) % 2 == 0) ? SAND_DARK : SAND;
        return ((x - BUILD_X) % 16 == 8 && (y % 16) == 8) ? GRAIN : SAND_LIGHT;
    });
    // The castle column's bed of packed wet sand, with a shadowed edge.
    c.fillRect(CASTLE_X - 2, 0, 20, H, WET);
    c.fillRect(CASTLE_X - 2, 0, 1, H, SAND_DARK);
    c.fillRect(CASTLE_X + 17, 0, 1, H, SAND_DARK);
    // The boardwalk under the turret: planks running up and down.
    c.shade(WALK_X, 0, W - WALK_X, H, [&](int x, int y) {
        const int px = (x - WALK_X) % 11;
        if (px == 0)
            return WOOD_DARK;
        if (px == 1)
            return WOOD_LIGHT;
        const int plank = (x - WALK_X) / 11;
        return ((y + plank * 57) % 120 == 0) ? WOOD_DARK : WOOD;
    });
    c.fillRect(WALK_X - 2, 0, 2, H, INK);
    // The turret's round mat.
    c.fillCircle(PAD_X + 1, PAD_Y + 2, 31, INK);
    c.fillCircle(PAD_X, PAD_Y, 31, WOOD_LIGHT);
    c.ring(PAD_X, PAD_Y, 31, 2, WOOD_DARK);
    c.ring(PAD_X, PAD_Y, 22, 1, WOOD);
    c.ring(PAD_X, PAD_Y, 13, 1, WOOD);
    // The sea, the foam at its edge and the wet sand it leaves.
    c.shade(0, 0, 140, H, [&](int x, int y) {
        const double d = shoreline(y) - (x + 0.5);
        if (d > 34)
            return (std::fmod(y + 3 * std::sin(x / 5.0), 23.0) < 1.2 && x < 24) ? SEA : DEEP;
        if (d > 16) {
            const double crest = std::fmod(y * 0.5 + 30 + std::sin(y / 9.0) * 6, 37.0);
            return (std::abs(d - 24) < 1 && crest < 16) ? FOAM : SEA;
        }
        if (d > 3)
            return (std::abs(d - 9) < 0.8 && std::fmod(y + 11, 29.0) < 13) ? FOAM : SHALLOW;
        if (d > 0)
            return FOAM;
        if (-d < wetWidth(y))
            return (-d < 2) ? SAND_DARK : WET;
        if (-d < wetWidth(y) + 2)
            return (y % 3) ? SAND_DARK : SAND;
        return Colour(0);
    });
    // Things the tide left: shells, starfish, seaweed along the wet band; pebbles and grass further up.
    Rng rng(606);
    for (int i = 0; i < 14; ++i) {
        const int y = rng.range(6, H - 6);
        const double x = shoreline(y) + rng.uniform(6, wetWidth(y) + 20);
        if (i % 3 == 0)
            starfish(c, x, y, rng.uniform(3, 4.5), rng.uniform(0, PI));
        else
            shell(c, static_cast<int>(x), y, i % 2 == 0);
    }
    for (int i = 0; i < 9; ++i) {
        const int y = rng.range(10, H - 10);
        const double x = shoreline(y) + wetWidth(y) + rng.uniform(-3, 3);
        for (int k = 0; k < 5; ++k)
            c.set(static_cast<int>(x + rng.uniform(-2, 2)), y + k - 2, WEED);
    }
    for (int i = 0; i < 16; ++i)
        pebble(c, rng.uniform(140, BUILD_X - 10), rng.uniform(8, H - 8), rng.uniform(1.5, 2.6));
    for (int i = 0; i < 6; ++i)
        grass(c, rng.uniform(200, BUILD_X - 20), i % 2 ? rng.uniform(6, 28) : rng.uniform(452, 474), rng);
    footprints(c, 150, 470, -0.9, 18);
    footprints(c, 300, 6, 0.55, 14);
    starfish(c, 420, 18, 4.5, 0.3);
    shell(c, 510, 462, false);
    // Glints on the open water.
    for (int i = 0; i < 40; ++i) {
        const int y = rng.range(2, H - 3);
        const int x = rng.range(2, std::max(3, static_cast<int>(shoreline(y)) - 24));
        c.fillRect(x, y, rng.range(2, 4), 1, i % 3 ? SHALLOW : FOAM);
    }
    // Life on the beach's edges, clear of the lanes the crabs walk in: palms, an umbrella and a towel.
    umbrella(c, 262, 468, 20);
    towel(c, 300, 452, 30, 20);
    palmOnSand(c, palm(40, 9, 71), 520, -14);
    palmOnSand(c, palm(28, 7, 72), 552, 1);
    palmOnSand(c, palm(40, 9, 73), 380, 452);
    return c;
}

Canvas drawCrab() {
    return frameSheet(26, 15, 8, 8, crabFrame);
}

Canvas drawHermit() {
    return frameSheet(21, 15, 16, 16, hermitFrame);
}

Canvas drawCastleSmall() {
    return frameSheet(16, 16, 2, 2, [](Canvas& c, int i) { c.blit(castleSmall(i == 1), 0, 0); });
}

Canvas drawCastleLarge() {
    return frameSheet(32, 32, 2, 2, [](Canvas& c, int i) { c.blit(castleLarge(i == 1), 0, 0); });
}

Canvas drawCoconut() {
    Canvas c(10, 10);
    coconutAt(c, 5, 5, 4.2);
    c.set(4, 6, NUT_DARK);
    c.set(6, 6, NUT_DARK);
    c.outline(NUT_DARK);
    return c;
}

Canvas drawTreeLarge() {
    return palm(40, 9, 71);
}

Canvas drawTreeLargeCoconuts() {
    Canvas c(40, 40);
    for (int i = 0; i < 3; ++i)
        coconutAt(c, 20 + std::cos(i * 2.1 + 0.4) * 4, 20 + std::sin(i * 2.1 + 0.4) * 4, 2.6);
    c.outline(NUT_DARK);
    return c;
}

Canvas drawTreeSmall() {
    return palm(28, 7, 72);
}

Canvas drawTreeSmallCoconut() {
    Canvas c(28, 28);
    coconutAt(c, 16.5, 15.5, 2.6);
    c.outline(NUT_DARK);
    return c;
}

std::vector<ImageAsset> beachImageAssets() {
    const std::string dir = "assets/bundle/beach/";
    return {
        {dir + "beach_background.png", 853, 480, 1, drawBeachBackground},
        {dir + "crab.png", 26, 15, 8, drawCrab},
        {dir + "hermit.png", 21, 15, 16, drawHermit},
        {dir + "castle_small.png", 16, 16, 2, drawCastleSmall},
        {dir + "castle_large.png", 32, 32, 2, drawCastleLarge},
        {dir + "coconut.png", 10, 10, 1, drawCoconut},
        {dir + "tree_large.png", 40, 40, 1, drawTreeLarge},
        {dir + "tree_large_coconuts.png", 40, 40, 1, drawTreeLargeCoconuts},
        {dir + "tree_small.png", 28, 28, 1, drawTreeSmall},
        {dir + "tree_small_coconut.png", 28, 28, 1, drawTreeSmallCoconut},
    };
}

} // namespace assetgen

// The menus' own pictures: the title, the small plus and minus buttons, and the two mode cards.
#include "../Images.hpp"

#include "../ImageAsset.hpp"
#include "../Rng.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr Colour INK = hex(0x1a1c28);
constexpr Colour ACCENT = hex(0xf0c048);
constexpr Colour BEAM_CORE = hex(0xfff6fb);
constexpr Colour BEAM_HOT = hex(0xff4f9a);
constexpr Colour BEAM_EDGE = hex(0xe0105a);

// The light plate of the toolkit's buttons (button.png), dark to light.
const Palette plate{hex(0x7a8296), hex(0xa4acbe), hex(0xc8ced8), hex(0xe0e4ec), hex(0xf6f8fc)};
// The title's gold, dark to light.
const Palette gold{hex(0x7a3c0c), hex(0xb0681c), hex(0xd8962c), hex(0xf0c048), hex(0xffe08a), hex(0xfff6d4)};

/// Channel-wise product with a tint 0xRRGGBB, as the toolkit tints its plates.
Colour tinted(Colour c, std::uint32_t tint) {
    auto m = [](int v, int t) { return v * t / 255; };
    return rgba(m(redOf(c), static_cast<int>(tint >> 16 & 0xFF)),
                m(greenOf(c), static_cast<int>(tint >> 8 & 0xFF)),
                m(blueOf(c), static_cast<int>(tint & 0xFF)), alphaOf(c));
}

// The toolkit's state tints: under the pointer and pressed.
constexpr std::uint32_t HIGHLIGHT_TINT = 0xffebb8;
constexpr std::uint32_t PRESSED_TINT = 0xb8becc;

/// A square plate in the button style with an ink symbol; `symbol` draws it at a vertical shift.
Canvas smallButton(const std::function<void(Canvas&, int)>& symbol) {
    constexpr int S = 24;
    return frameSheet(S, S, 3, 1, [&](Canvas& c, int state) {
        c.shade([&](int x, int y) {
            const double r = 4;
            const double cx = std::clamp(x + 0.5, r, S - r), cy = std::clamp(y + 0.5, r, S - r);
            const double d = r - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < 0)
                return Colour(0);
            if (d < 1)
                return INK;
            if (y >= S - 3)
                return plate[0];
            if (d < 2)
                return y < S / 2 ? plate[4] : plate[1];
            if (y <= 2)
                return plate[4];
            if (y >= S - 5)
                return plate[1];
            return plate[3];
        });
        c.fillRect(3, 3, S - 6, 1, ACCENT);
        if (state > 0) {
            const std::uint32_t tint = state == 1 ? HIGHLIGHT_TINT : PRESSED_TINT;
            c.shade([&](int x, int y) {
                const Colour p = c.get(x, y);
                return alphaOf(p) && p != INK ? tinted(p, tint) : Colour(0);
            });
        }
        symbol(c, state == 2 ? 1 : 0);
    });
}

// Letters of the title on a 5 x 7 grid.
struct Glyph {
    char letter;
    std::array<const char*, 7> rows;
};
const Glyph GLYPHS[] = {
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
};

const Glyph& glyph(char letter) {
    for (const auto& g : GLYPHS)
        if (g.letter == letter)
            return g;
    return GLYPHS[0];
}

/// A horizontal laser line of the beam's colours, its rows centred on `y`, fading out towards both ends.
void laserLine(Canvas& c, int x0, int x1, int y) {
    const Colour rows[] = {withAlpha(BEAM_EDGE, 120), BEAM_HOT, BEAM_CORE, BEAM_HOT,
                           withAlpha(BEAM_EDGE, 120)};
    for (int x = x0; x < x1; ++x) {
        const double u = std::min(x - x0, x1 - 1 - x) / 24.0;
        const double fade = std::clamp(u, 0.0, 1.0);
        for (int r = 0; r < 5; ++r)
            c.plot(x, y - 2 + r, withAlpha(rows[r], static_cast<int>(alphaOf(rows[r]) * fade)));
    }
}

/// Draws frame `frame` of a generated sheet enlarged by `factor` with its top-left corner at (x, y).
void sticker(Canvas& c, const Canvas& sheet, int frameW, int frameH, int frame, int x, int y, int factor) {
    const int columns = sheet.width() / frameW;
    const Canvas one = sheet.crop((frame % columns) * frameW, (frame / columns) * frameH, frameW, frameH);
    c.blitScaled(one, x, y, factor);
}

/// The frame of a mode card: an ink outline with a lighter inner rim above and left.
void cardFrame(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.rect(0, 0, w, h, INK);
    c.fillRect(1, 1, w - 2, 1, withAlpha(hex(0xffffff), 60));
    c.fillRect(1, 2, 1, h - 3, withAlpha(hex(0xffffff), 40));
    c.fillRect(1, h - 2, w - 2, 1, withAlpha(hex(0x000000), 90));
}

} // namespace

Canvas drawLogo() {
    // "BRAKMOR" in chunky gold blocks with an ink outline and a drop shadow, underlined by a laser.
    constexpr int CELL = 8, GAP = 10, W = 352, H = 84;
    const std::string word = "BRAKMOR";
    const int textW = static_cast<int>(word.size()) * 5 * CELL + (static_cast<int>(word.size()) - 1) * GAP;
    const int ox = (W - textW) / 2, oy = 6;
    auto on = [&](int letter, int col, int row) {
        if (letter < 0 || letter >= static_cast<int>(word.size()) || col < 0 || col > 4 || row < 0 || row > 6)
            return false;
        return glyph(word[static_cast<std::size_t>(letter)]).rows[static_cast<std::size_t>(row)][col] == '#';
    };
    Canvas c(W, H);
    auto eachCell = [&](const std::function<void(int, int, int, int, int)>& f) {
        for (int l = 0; l < static_cast<int>(word.size()); ++l)
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (on(l, col, row))
                        f(l, col, row, ox + l * (5 * CELL + GAP) + col * CELL, oy + row * CELL);
    };
    // The laser first, so the letters stand in front of it.
    laserLine(c, 2, W - 2, oy + 7 * CELL + 12);
    eachCell([&](int, int, int, int x, int y) {
        c.fillRect(x + 3, y + 5, CELL, CELL, withAlpha(hex(0x000000), 150));
    });
    eachCell([&](int, int, int, int x, int y) { c.fillRect(x - 2, y - 2, CELL + 4, CELL + 4, INK); });
    eachCell([&](int l, int col, int row, int x, int y) {
        const bool up = on(l, col, row - 1), down = on(l, col, row + 1);
        const bool left = on(l, col - 1, row), right = on(l, col + 1, row);
        for (int py = 0; py < CELL; ++py)
            for (int px = 0; px < CELL; ++px) {
                const double t = 1 - (y + py - oy) / (7.0 * CELL);
                Colour colour = gold.banded(0.25 + t * 0.65, x + px, y + py);
                if ((!up && py == 0) || (!left && px == 0))
                    colour = gold[5];
                else if ((!down && py == CELL - 1) || (!right && px == CELL - 1))
                    colour = gold[1];
                c.set(x + px, y + py, colour);
            }
    });
    return c;
}

Canvas drawButtonMinus() {
    return smallButton([](Canvas& c, int shift) { c.fillRect(6, 11 + shift, 12, 2, INK); });
}

Canvas drawButtonPlus() {
    return smallButton([](Canvas& c, int shift) {
        c.fillRect(6, 11 + shift, 12, 2, INK);
        c.fillRect(11, 6 + shift, 2, 12, INK);
    });
}

Canvas drawModeRun() {
    // The dark region's field: wasps flying in, the laser from beyond the shield wall burning one of them.
    constexpr int W = 208, H = 96;
    Canvas c = drawBgDark().crop(300, 190, W, H);
    const Canvas shield = drawDefense();
    for (int y = 4; y + 14 <= H - 2; y += 15) {
        c.blit(shield, W - 34, y);
        c.blit(shield, W - 19, y);
    }
    const Canvas wasps = drawWasp();
    sticker(c, wasps, 16, 16, 0, 14, 10, 2);
    sticker(c, wasps, 16, 16, 3, 44, 58, 2);
    sticker(c, wasps, 16, 16, 5, 112, 16, 2);
    laserLine(c, 96, W + 24, 48);
    sticker(c, drawExplosion(), 24, 24, 2, 70, 24, 2);
    cardFrame(c);
    return c;
}

Canvas drawModeBeach() {
    // The beach: the sea on the left, crabs walking up the sand towards a castle.
    constexpr int W = 208, H = 96;
    Canvas c = drawBgSand().crop(120, 200, W, H);
    const Palette& sea = accentRamp(Region::Boss);
    c.shade([&](int x, int y) {
        const double edge = 46 + 5 * std::sin(y / 7.0) + 2 * std::sin(y / 2.3);
        if (x + 0.5 > edge + 3)
            return Colour(0);
        if (x + 0.5 > edge)
            return hex(0xeaf6f6);
        return sea.banded(0.35 + 0.4 * (x / edge) + 0.1 * std::sin((x + y * 2) / 6.0), x, y);
    });
    // Castle: a keep between two towers, battlements, a gate and a pennant.
    const Palette sand = groundRamp(Region::Sand);
    const int bx = 136, by = 44;
    auto block = [&](int x, int y, int w, int h) {
        c.fillRect(x - 1, y - 1, w + 2, h + 2, hex(0x5a3414));
        c.shade(x, y, w, h, [&](int px, int py) {
            const double t = 0.9 - (px - x) / static_cast<double>(w) * 0.5 + ((py - y) % 6 == 0 ? -0.15 : 0);
            return sand.banded(t, px, py);
        });
    };
    block(bx, by + 10, 48, 30);
    block(bx - 6, by - 2, 14, 42);
    block(bx + 40, by - 2, 14, 42);
    for (int k = 0; k < 3; ++k) {
        block(bx - 6 + k * 5, by - 6, 3, 4);
        block(bx + 40 + k * 5, by - 6, 3, 4);
    }
    for (int k = 0; k < 6; ++k)
        block(bx + 10 + k * 5, by + 6, 3, 4);
    c.fillRect(bx + 18, by + 26, 12, 14, hex(0x5a3414));
    c.fillRect(bx + 19, by + 27, 10, 13, hex(0x3a200c));
    c.line(bx + 1, by - 6, bx + 1, by - 20, hex(0x3a200c));
    c.fillPolygon({{bx + 2.0, by - 20.0}, {bx + 12.0, by - 16.5}, {bx + 2.0, by - 13.0}}, BEAM_HOT);
    // Crabs, drawn small and enlarged to the game's pixel size.
    auto crab = [&](int x, int y) {
        Canvas s(14, 10);
        const Colour shell = hex(0xe0502c), light = hex(0xff8a5a), dark = hex(0x7a1c10);
        for (int k = 0; k < 3; ++k) {
            s.set(2 + k, 7 + (k % 2), dark);
            s.set(11 - k, 7 + (k % 2), dark);
        }
        s.fillEllipse(7, 5.5, 4.5, 2.8, shell);
        s.fillRect(5, 3, 4, 1, light);
        s.fillCircle(1.5, 3.5, 1.6, shell);
        s.fillCircle(12.5, 3.5, 1.6, shell);
        s.set(5, 1, INK);
        s.set(8, 1, INK);
        s.set(5, 2, dark);
        s.set(8, 2, dark);
        s.outline(withAlpha(INK, 200));
        c.blitScaled(s, x, y, 2);
    };
    crab(62, 56);
    crab(92, 18);
    crab(104, 66);
    cardFrame(c);
    return c;
}

} // namespace assetgen

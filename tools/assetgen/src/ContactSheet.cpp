/*
 * Composes preview pictures from images that are already drawn. contactSheet lays every image into
 * wrapped, labelled rows with checkerboards and frame grids, then adds readability swatches.
 * mockScene and beachScene each build a play field on a copy of a backdrop. All three look images
 * up by asset id through find and cut single frames out with crop, so they rely on the frame
 * layouts the draw functions produce. turretFiring, shared by both scenes, is called last so the
 * beam, turret and reticle lie over everything else.
 */
#include "ContactSheet.hpp"

#include <cmath>
#include <map>
#include <string>

namespace assetgen {

namespace {

/// A 3 x 5 pixel font for the labels: each glyph is 15 bits, row by row.
void label(Canvas& c, int x, int y, const std::string& text, Colour colour) {
    // Only '1' characters are drawn; any other character in a string leaves its cell unlit.
    static const std::map<char, const char*> glyphs = {
        {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"},
        {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
        {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"},
        {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
        {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
        {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
        {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"},
        {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
        {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"},
        {'1', "010110010010111"}, {'2', "110001010100111"}, {'3', "110001010001110"},
        {'4', "101101111001001"}, {'5', "111100110001110"}, {'6', "011100111101111"},
        {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
        {'_', "000000000000111"}, {'.', "000000000000010"}, {'-', "000000111000000"},
        {'/', "001001010100100"}, {'X', "101101010101101"}};
    for (char ch : text) {
        // Text is upper-cased first, so labels built from lower-case file names still find their
        // glyphs.
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const auto it = glyphs.find(up);
        // Cell i sits at column i % 3 and row i / 3, each as a 2 x 2 block, so a glyph covers 6 x
        // 10 pixels; e.g. i = 7 is drawn at (x + 2, y + 4).
        if (it != glyphs.end())
            for (int i = 0; i < 15; ++i)
                if (it->second[i] == '1')
                    c.fillRect(x + (i % 3) * 2, y + (i / 3) * 2, 2, 2, colour);
        // The pen moves 8 pixels per character whether or not a glyph was found, leaving a 2-pixel
        // gap after each 6-pixel glyph.
        x += 8;
    }
}

// Linear search by asset id, so the first match wins if ids repeat; returns nullptr when no image
// has the id.
const Canvas* find(const std::vector<DrawnImage>& images, const std::string& id) {
    for (const auto& d : images)
        if (d.asset->id == id)
            return &d.image;
    return nullptr;
}

// Drops the directory and the last four characters. For "assets/images/wasp.png" the last slash is
// at 13 and the size is 22, so it takes 22 - 13 - 5 = 4 characters from 14: "wasp".
std::string shortName(const std::string& id) {
    const auto slash = id.find_last_of('/');
    return id.substr(slash + 1, id.size() - slash - 5);
}

/// The turret firing left along row 240 at a target at x `targetX`: the beam, the turret turned a quarter
/// to the left so its barrel meets the beam, and the reticle on the target.
void turretFiring(Canvas& scene, const std::vector<DrawnImage>& images, int targetX) {
    // The three lookups are dereferenced at once, so the list must contain all three ids.
    const Canvas& turret = *find(images, "assets/images/turret.png");
    const Canvas& beam = *find(images, "assets/images/beam.png");
    const Canvas& reticle = *find(images, "assets/images/reticle.png");
    // The one-pixel-wide beam is stamped once per column from the target to x 827, from row 238 so
    // its five rows centre on 240.
    for (int bx = targetX; bx < 828; ++bx)
        scene.blit(beam, bx, 238);
    // The 44 x 80 cell at x 176, the fifth frame when the frames lie side by side in one row.
    const Canvas frame = turret.crop(44 * 4, 0, 44, 80);
    Canvas turned(80, 44);
    // Pixel (tx, ty) goes to (ty, 43 - tx): the frame's top row becomes the left column, so the 44
    // x 80 frame becomes 80 x 44 with its top pointing left.
    for (int ty = 0; ty < 80; ++ty)
        for (int tx = 0; tx < 44; ++tx)
            turned.set(ty, 43 - tx, frame.get(tx, ty));
    // At (778, 218) its 44 rows centre on row 240, and the beam's last 50 columns run under its
    // left part.
    scene.blit(turned, 828 - 50, 240 - 22);
    // Offsets of 25 and 29 put the 51 x 59 reticle roughly centred on (targetX, 240).
    scene.blit(reticle, targetX - 25, 240 - 29);
}

} // namespace

// The 3200-row canvas is cropped at the end to the height actually used.
Canvas contactSheet(const std::vector<DrawnImage>& images) {
    const int width = 1320;
    Canvas sheet(width, 3200, hex(0x202028));
    int x = 10, y = 10, rowHeight = 0;
    // place puts one image in the current row; x, y and rowHeight are the shared cursor, and h
    // includes 14 pixels for the label above the picture.
    auto place = [&](const Canvas& img, int scale, const std::string& name, int frameW, int frameH) {
        const int w = img.width() * scale, h = img.height() * scale + 14;
        // E.g. at x 1100 a 256-pixel-wide picture would end at 1356, past 1310, so it starts a new
        // row at x 10, below the tallest cell of the row plus a 10-pixel gap.
        if (x + w > width - 10) {
            x = 10;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        label(sheet, x, y, name, hex(0xe0e0e8));
        // A checkerboard shows transparency.
        sheet.shade(x, y + 14, w, h - 14, [&](int px, int py) {
            // Squares are 8 pixels, counted from the cell's corner, so every cell's checkerboard
            // has the same phase.
            return ((px - x) / 8 + (py - y) / 8) % 2 ? hex(0x3a3a46) : hex(0x30303a);
        });
        sheet.blitScaled(img, x, y + 14, scale);
        // A grid is drawn only for sheets larger than one frame, one translucent outline per frame
        // at the display scale.
        if (frameW < img.width() || frameH < img.height())
            for (int fy = 0; fy < img.height(); fy += frameH)
                for (int fx = 0; fx < img.width(); fx += frameW)
                    sheet.rect(x + fx * scale, y + 14 + fy * scale, frameW * scale, frameH * scale,
                               hex(0x6a6a80, 120));
        x += w + 10;
        rowHeight = std::max(rowHeight, h);
    };
    for (const auto& d : images) {
        const auto& a = *d.asset;
        // Backdrops are shrunk by 2 and passed their full 853 x 480 frame size, so the frame test
        // fails and no grid covers them.
        if (a.frameWidth == 853) {
            place(d.image.shrunk(2), 1, shortName(a.id), 853, 480);
            continue;
        }
        // Smaller frames are enlarged more: 16 pixels or less gives 4 times, up to 24 gives 3,
        // larger gives 2; e.g. the 16 x 16 wasp is shown 4 times, the 44 x 80 turret twice. Any id
        // containing "beam" is shown 8 times.
        const int scale = a.frameWidth <= 16 ? 4 : a.frameWidth <= 24 ? 3 : 2;
        place(d.image, a.id.find("beam") != std::string::npos ? 8 : scale, shortName(a.id), a.frameWidth,
              a.frameHeight);
    }
    // The enemies' first frames over a swatch of each backdrop.
    x = 10;
    // The swatch section starts 20 pixels below the last row of the grid.
    y += rowHeight + 20;
    const char* backs[] = {"bg_a", "bg_b", "bg_c", "bg_d", "bg_e", "bg_menu"};
    const char* enemies[] = {"wasp", "spider", "hornet", "scarab", "centipede", "explosion"};
    for (int b = 0; b < 6; ++b) {
        // find's result is used without a check, so every listed backdrop and enemy must be
        // present.
        const Canvas* bg = find(images, std::string("assets/images/") + backs[b] + ".png");
        Canvas swatch = bg->crop(300, 200, 210, 40);
        int ex = 4;
        for (const char* e : enemies) {
            const Canvas* img = find(images, std::string("assets/images/") + e + ".png");
            // Hornet and explosion frames are 24 pixels, the rest 16; the explosion shows its cell
            // at x 48, the others their first. Enemies start at x 4, 30, 56, 90, 116 and 142, so
            // the explosion ends at 166, inside the 210-pixel swatch.
            const int fw = std::string(e) == "hornet" || std::string(e) == "explosion" ? 24 : 16;
            swatch.blit(img->crop(std::string(e) == "explosion" ? fw * 2 : 0, 0, fw, fw), ex, 8);
            ex += fw + 10;
        }
        const Canvas* beam = find(images, "assets/images/beam.png");
        // The beam is tiled across the swatch's full width from row 33, below the enemies.
        for (int bx = 0; bx < 210; ++bx)
            swatch.blit(*beam, bx, 33);
        // At double size a swatch is 420 x 80; three go per row, 430 apart, and the second row
        // sits 170 lower.
        sheet.blitScaled(swatch, x + (b % 3) * 430, y + (b / 3) * 170, 2);
    }
    // 350 covers both swatch rows (170 + 80) with a margin.
    y += 350;
    // The beach creatures and castles on the sand and on the wet band, as they meet in play.
    if (const Canvas* beach = find(images, "assets/bundle/beach/beach_background.png")) {
        const std::string dir = "assets/bundle/beach/";
        for (int s = 0; s < 2; ++s) {
            // The first swatch is cut at x 300 and the second at x 40.
            Canvas swatch = beach->crop(s == 0 ? 300 : 40, 200, 210, 40);
            // Crab cells are 26 x 15 (frames 0 and 6) and hermit cells 21 x 15 (frames 0 and 13),
            // both counted along one row.
            swatch.blit(find(images, dir + "crab.png")->crop(0, 0, 26, 15), 6, 12);
            swatch.blit(find(images, dir + "crab.png")->crop(26 * 6, 0, 26, 15), 40, 12);
            swatch.blit(find(images, dir + "hermit.png")->crop(0, 0, 21, 15), 76, 12);
            swatch.blit(find(images, dir + "hermit.png")->crop(21 * 13, 0, 21, 15), 104, 12);
            swatch.blit(find(images, dir + "castle_small.png")->crop(0, 0, 16, 16), 134, 12);
            swatch.blit(find(images, dir + "castle_small.png")->crop(16, 0, 16, 16), 152, 12);
            swatch.blit(find(images, dir + "castle_large.png")->crop(0, 0, 32, 32), 174, 4);
            sheet.blitScaled(swatch, x + s * 430, y, 2);
        }
        y += 100;
    }
    // Crops to the height reached, never past the canvas's 3200 rows.
    return sheet.crop(0, 0, width, std::min(3200, y));
}

Canvas mockScene(const std::vector<DrawnImage>& images, const std::string& backdropId) {
    // The scene starts as a copy of the backdrop, so the stored image is left untouched.
    Canvas scene = *find(images, backdropId);
    const Canvas& defense = *find(images, "assets/images/defense.png");
    // A 6 x 30 grid of 16-pixel cells from x 695 and y 2; cells where 7 col + 3 row is a multiple
    // of 23 stay empty, e.g. col 0 row 0 and col 2 row 3.
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 30; ++row)
            if ((col * 7 + row * 3) % 23 != 0)
                scene.blit(defense, 853 - 159 + 16 * col + 1, 16 * row + 1 + 1);
    const Canvas& wasp = *find(images, "assets/images/wasp.png");
    const Canvas& spider = *find(images, "assets/images/spider.png");
    const Canvas& hornet = *find(images, "assets/images/hornet.png");
    const Canvas& scarab = *find(images, "assets/images/scarab.png");
    const Canvas& centipede = *find(images, "assets/images/centipede.png");
    const Canvas& explosion = *find(images, "assets/images/explosion.png");
    for (int i = 0; i < 10; ++i) {
        // Wasps cycle through frames 0 to 7 and drift down 3 pixels each, while spiders and
        // scarabs use frames 2 to 5.
        scene.blit(wasp.crop((i % 8) * 16, 0, 16, 16), 120 + (i % 5) * 30, 60 + (i / 5) * 30 + i * 3);
        scene.blit(spider.crop((2 + i % 4) * 16, 0, 16, 16), 200 + (i % 5) * 34, 300 + (i / 5) * 34);
        scene.blit(scarab.crop((2 + i % 4) * 16, 0, 16, 16), 460 + (i % 5) * 30, 180 + (i / 5) * 30);
    }
    for (int i = 0; i < 4; ++i)
        scene.blit(hornet.crop((i * 2) * 24, 0, 24, 24), 420 + i * 40, 380);
    // The first segment uses frame 0. Each later one uses frame 32 + i % 4, found at column i % 4
    // of row 4, since 32 % 8 is 0 and 32 / 8 is 4. Segments step 6 pixels left from x 100.
    for (int i = 0; i < 12; ++i)
        scene.blit(
            centipede.crop(((i == 0 ? 0 : 32) + (i % 4)) % 8 * 16, ((i == 0 ? 0 : 32) / 8) * 16, 16, 16),
            100 - i * 6, 200);
    scene.blit(explosion.crop(48, 0, 24, 24), 520, 250);
    // Drawn after the enemies, so the beam and turret lie over them.
    turretFiring(scene, images, 540);
    return scene;
}

Canvas beachScene(const std::vector<DrawnImage>& images) {
    const std::string dir = "assets/bundle/beach/";
    Canvas scene = *find(images, dir + "beach_background.png");
    const Canvas& small = *find(images, dir + "castle_small.png");
    const Canvas& large = *find(images, dir + "castle_large.png");
    const Canvas& crab = *find(images, dir + "crab.png");
    const Canvas& hermit = *find(images, dir + "hermit.png");
    // The column of 26 small castles, two of them damaged and one gone.
    for (int i = 0; i < 26; ++i)
        if (i != 17)
            scene.blit(small.crop(i == 9 || i == 16 ? 16 : 0, 0, 16, 16), 768, 32 + 16 * i);
    // Large castles: frame 0 at row 96 and frame 1 at row 320, both at x 736, left of the
    // small-castle column at 768.
    scene.blit(large.crop(0, 0, 32, 32), 736, 96);
    scene.blit(large.crop(32, 0, 32, 32), 736, 320);
    // One more intact small castle beside the column.
    scene.blit(small.crop(0, 0, 16, 16), 752, 272);
    // The build phase's tiles on the left half of the grid (the right half left clear to judge the sand).
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 26; ++row) {
            // Each tile is a fresh transparent canvas with a 14 x 14 green square inset by one
            // pixel. Alpha 51 keeps the green faint, and only the tile at column 3, row 12 is
            // opaque.
            Canvas tile(16, 16);
            tile.fillRect(1, 1, 14, 14, hex(0x00ff00, row == 12 && col == 3 ? 255 : 51));
            // The grid spans x 576 to 671 and 26 rows from y 32, the same rows as the castle
            // column.
            scene.blit(tile, 576 + 16 * col, 32 + 16 * row);
        }
    for (int i = 0; i < 14; ++i) {
        // Crabs use frames 0 to 7 and hermits frames 1 to 14; the second seven (i / 7 = 1) sit
        // further right and lower.
        scene.blit(crab.crop(26 * (i % 8), 0, 26, 15), 40 + (i % 7) * 70 + (i / 7) * 30,
                   60 + (i / 7) * 50 + i * 4);
        scene.blit(hermit.crop(21 * (i + 1), 0, 21, 15), 90 + (i % 7) * 66, 300 + (i / 7) * 46 + (i % 3) * 8);
    }
    // Three crabs, in frames 5 to 7, stand 16 pixels apart right against the castle column.
    for (int i = 0; i < 3; ++i)
        scene.blit(crab.crop(26 * (5 + i), 0, 26, 15), 768 - 22, 180 + i * 16);
    // The target at x 430 lies left of mockScene's 540, so the beam here is longer.
    turretFiring(scene, images, 430);
    return scene;
}

} // namespace assetgen

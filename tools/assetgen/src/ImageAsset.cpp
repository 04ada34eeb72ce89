/*
 * Lists every generated image with its id, frame size, frame count and drawing function; nothing
 * is drawn until a caller invokes an entry's draw. frameSheet builds a grid sheet from frames
 * painted one at a time by a callback.
 */
#include "ImageAsset.hpp"

#include "Images.hpp"

namespace assetgen {

Canvas frameSheet(int w, int h, int count, int columns, const std::function<void(Canvas&, int)>& draw) {
    // Rows round up: 11 frames at 8 per row give 2 rows, a sheet 8w x 2h whose last 5 cells stay
    // blank.
    const int rows = (count + columns - 1) / columns;
    Canvas sheet(w * columns, h * rows);
    for (int i = 0; i < count; ++i) {
        // Each frame is painted on its own canvas and only its w x h area is copied, so a draw
        // call cannot spill into a neighbouring cell.
        Canvas frame(w, h);
        draw(frame, i);
        sheet.copyFrom(frame, 0, 0, w, h, (i % columns) * w, (i / columns) * h);
    }
    return sheet;
}

std::vector<ImageAsset> imageAssets() {
    const std::string dir = "assets/images/";
    // Fields go in the order id, frame width, frame height, frame count, draw function. This order
    // is also the order of the contact sheet and of find's first-match search.
    std::vector<ImageAsset> list = {
        {dir + "bg_a.png", 853, 480, 1, drawBgDark},
        {dir + "bg_b.png", 853, 480, 1, drawBgSnow},
        {dir + "bg_c.png", 853, 480, 1, drawBgGrass},
        {dir + "bg_d.png", 853, 480, 1, drawBgSand},
        {dir + "bg_e.png", 853, 480, 1, drawBgBoss},
        {dir + "bg_menu.png", 853, 480, 1, drawBgMenu},
        {dir + "turret.png", 44, 80, 8, drawTurret},
        {dir + "turret_small.png", 36, 61, 11, drawTurretSmall},
        {dir + "beam.png", 1, 5, 1, drawBeam},
        {dir + "reticle.png", 51, 59, 1, drawReticle},
        {dir + "defense.png", 14, 14, 1, drawDefense},
        {dir + "explosion.png", 24, 24, 8, drawExplosion},
        {dir + "wasp.png", 16, 16, 8, drawWasp},
        {dir + "spider.png", 16, 16, 11, drawSpider},
        {dir + "hornet.png", 24, 24, 8, drawHornet},
        {dir + "scarab.png", 16, 16, 11, drawScarab},
        {dir + "centipede.png", 16, 16, 64, drawCentipede},
    };
    const struct {
        const char* name;
        Region region;
    } regions[] = {
        {"dark", Region::Dark}, {"snow", Region::Snow}, {"grass", Region::Grass}, {"sand", Region::Sand}};
    // Each lambda copies its region entry, so it keeps its own Region after the loop ends.
    for (const auto& r : regions)
        list.push_back({dir + "choice_button_" + r.name + ".png", 50, 43, 3,
                        [r] { return drawChoiceButton(r.region); }});
    // The sea button is drawn with Region::Boss and is named outside the four-entry table.
    list.push_back({dir + "choice_button_sea.png", 50, 43, 3, [] { return drawChoiceButton(Region::Boss); }});
    // Selected buttons have one frame each, and no sea version is added.
    for (const auto& r : regions)
        list.push_back({dir + "choice_selected_" + r.name + ".png", 50, 43, 1,
                        [r] { return drawChoiceSelected(r.region); }});
    list.push_back({dir + "choice_disabled.png", 50, 43, 1, drawChoiceDisabled});
    list.push_back({dir + "button.png", 38, 48, 1, drawButton});
    list.push_back({dir + "logo.png", 352, 84, 1, drawLogo});
    list.push_back({dir + "button_minus.png", 24, 24, 3, drawButtonMinus});
    list.push_back({dir + "button_plus.png", 24, 24, 3, drawButtonPlus});
    list.push_back({dir + "mode_run.png", 208, 96, 1, drawModeRun});
    list.push_back({dir + "mode_beach.png", 208, 96, 1, drawModeBeach});
    return list;
}

} // namespace assetgen

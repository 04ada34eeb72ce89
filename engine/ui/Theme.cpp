/*
 * Draws the toolkit's default look with flat rectangles. drawPanel layers a shadow, a fill, a
 * cut-corner outline, a rim and an accent. buttonPlate prefers the nine-slice asset and otherwise
 * paints a bevelled plate. The two format helpers fill in only sizes, colours and alignment,
 * leaving everything else at its defaults.
 */
#include "engine/ui/Theme.hpp"

#include "engine/Canvas.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <algorithm>

namespace engine::ui::theme {

void drawPanel(Renderer& r, const RectF& rect) {
    const double x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    // The inner pieces are inset by up to 4 on each side, so below 8 pixels they would have no
    // size or a negative size. A plain fill is drawn instead.
    if (w < 8 || h < 8) {
        r.fillRect(rect, kPanelFill);
        return;
    }
    // kInk, kAccent and kAccentShade hold no alpha, so full alpha is ORed in. The panel colours
    // already carry theirs.
    const std::uint32_t ink = 0xFF000000u | kInk;
    // The shadow lies two pixels beyond the bottom and right edges and starts 3 in, below the cut
    // corner. Example: a 100 × 50 panel at (0, 0) has shadow rows 50..51 over x 3..100 and columns
    // 100..101 over y 3..49.
    r.fillRect({x + 3, y + h, w - 2, 2}, kShadow);
    r.fillRect({x + w, y + 3, 2, h - 3}, kShadow);
    // The fill is inset by 2 so it stays clear of the outline and the light rim. The shade rim
    // then paints over its last row and column.
    r.fillRect({x + 2, y + 2, w - 4, h - 4}, kPanelFill);
    // Outline with its corner pixels left out.
    r.fillRect({x + 1, y, w - 2, 1}, ink);
    r.fillRect({x + 1, y + h - 1, w - 2, 1}, ink);
    r.fillRect({x, y + 1, 1, h - 2}, ink);
    r.fillRect({x + w - 1, y + 1, 1, h - 2}, ink);
    // Rim: light above and left, shade below and right.
    r.fillRect({x + 1, y + 1, w - 2, 1}, kPanelLight);
    r.fillRect({x + 1, y + 2, 1, h - 3}, kPanelLight);
    r.fillRect({x + 2, y + h - 2, w - 3, 1}, kPanelShade);
    r.fillRect({x + w - 2, y + 2, 1, h - 4}, kPanelShade);
    // The accent: a gold line with a darker one under it.
    r.fillRect({x + 4, y + 4, w - 8, 1}, 0xFF000000u | kAccent);
    r.fillRect({x + 4, y + 5, w - 8, 1}, 0xFF000000u | kAccentShade);
}

std::shared_ptr<Image> buttonPlate(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    Globals* g = Globals::find();
    // The asset image is stretched whole (an empty frame) with the theme's slice rectangle.
    if (g && g->assets && g->assets->exists(kButtonImage, AssetType::Image))
        return NineSlice::stretch(*g->assets->image(kButtonImage), {}, kButtonSlice, width, height);
    auto plate = std::make_shared<Image>(width, height, 0);
    // Below 4 pixels on either side the plate stays an all-zero image.
    if (width >= 4 && height >= 4) {
        Canvas c(*plate);
        // Two overlapping rectangles make an ink outline whose four corner pixels stay empty.
        c.fillRect(1, 0, width - 2, height, 0xFF000000u | kInk);
        c.fillRect(0, 1, width, height - 2, 0xFF000000u | kInk);
        c.fillRect(1, 1, width - 2, height - 2, 0xFFE0E4EC);
        // A face with a two-row light band under the top and a two-row dark band above the bottom.
        c.fillRect(1, 1, width - 2, 2, 0xFFF6F8FC);
        c.fillRect(1, height - 3, width - 2, 2, 0xFFA4ACBE);
    }
    return plate;
}

TextFormat buttonLabel() {
    TextFormat f;
    f.size = 16;
    f.colour = kInk;
    f.align = TextAlign::Center;
    return f;
}

TooltipStyle tooltipStyle() {
    TooltipStyle s;
    s.title.size = 16;
    s.title.colour = kAccent;
    s.body.size = 12;
    s.body.colour = kPaper;
    return s;
}

} // namespace engine::ui::theme

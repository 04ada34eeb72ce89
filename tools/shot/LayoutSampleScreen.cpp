/*
 * Fills the sample screen and then opens the sample overlay over it. The screen holds the menu
 * backdrop, fifteen wasps in three staggered rows, and a shield column four cells wide and thirty
 * high.
 */
#include "LayoutSampleScreen.hpp"

#include "LayoutSampleOverlay.hpp"

#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/assets/AssetRegistry.hpp"

namespace shot {

void LayoutSampleScreen::create() {
    auto& assets = *engine::G().assets;
    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic("assets/images/bg_menu.png"));
    add(backdrop);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            // Each row shifts 12 right and 90 down; row 1, column 2 sits at (90 + 68 + 12, 130 +
            // 90) = (170, 220).
            auto wasp = std::make_shared<engine::Sprite>(90 + column * 34 + row * 12, 130 + row * 90);
            wasp->loadGraphic(assets.graphic("assets/images/wasp.png", 16, 16));
            wasp->animation.add("fly", {0, 1, 2, 3, 4, 5, 6, 7}, 16);
            // The last argument, (row + column) % 8, stays within the eight frames of "fly", so
            // neighbouring wasps differ.
            wasp->animation.play("fly", false, false, (row + column) % 8);
            add(wasp);
        }
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 4; ++column) {
            // Cells are 16 pixels apart, from x = 700 and y = 2.
            auto cell = std::make_shared<engine::Sprite>(700 + column * 16, 2 + row * 16);
            cell->loadGraphic(assets.graphic("assets/images/defense.png"));
            add(cell);
        }
    openOverlay(std::make_shared<LayoutSampleOverlay>());
}

} // namespace shot

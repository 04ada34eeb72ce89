#include "PausedRunScreen.hpp"

#include "PauseMenuState.hpp"
#include "play/enemy/BasicEnemy.hpp"

#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/assets/AssetRegistry.hpp"

namespace shot {

void PausedRunScreen::create() {
    auto& assets = *engine::G().assets;
    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic("assets/images/bg_a.png"));
    add(backdrop);
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 4; ++column) {
            auto cell = std::make_shared<engine::Sprite>(700 + column * 16, 2 + row * 16);
            cell->loadGraphic(assets.graphic("assets/images/defense.png"));
            add(cell);
        }
    const double wasps[][2] = {{96, 120}, {130, 126}, {164, 118}, {250, 300}, {284, 308}, {420, 210}};
    for (const auto& at : wasps)
        add(std::make_shared<brakmor::BasicEnemy>(at[0], at[1]));
    auto turret = std::make_shared<engine::Sprite>(808, 240);
    turret->loadGraphic(assets.graphic("assets/images/turret.png", 44, 80));
    turret->origin = turret->offset = {21.5, 50.5};
    turret->angle = -90;
    add(turret);
    // The run stands still under the overlay: nothing here is updated while it is open.
    openOverlay(std::make_shared<brakmor::PauseMenuState>([] {}));
}

} // namespace shot

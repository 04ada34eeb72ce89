#include "PausedRunScreen.hpp"

#include "PauseMenuState.hpp"
#include "play/Reticle.hpp"
#include "play/Shield.hpp"
#include "play/enemy/BasicEnemy.hpp"

#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/input/AnalogAction.hpp"

#include <cmath>
#include <numbers>

namespace shot {

void PausedRunScreen::create() {
    auto& assets = *engine::G().assets;
    const double width = engine::G().width(), height = engine::G().height();
    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic("assets/images/bg_a.png"));
    add(backdrop);
    // The normal run's wall of six lanes, a wave of wasps on its way, the turret aiming into it.
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 30; ++row)
            add(std::make_shared<brakmor::Shield>(width - 159 + 16 * column, 16 * row + 1));
    const double wasps[][2] = {{96, 150},  {128, 170}, {160, 150}, {192, 170},
                               {300, 300}, {332, 320}, {364, 300}};
    for (const auto& at : wasps)
        add(std::make_shared<brakmor::BasicEnemy>(at[0], at[1]));
    const double turretX = width - 25, turretY = height * 0.5, aimX = 372, aimY = 308;
    auto turret = std::make_shared<engine::Sprite>(turretX, turretY);
    turret->loadGraphic(assets.graphic("assets/images/turret.png", 44, 80));
    turret->origin = turret->offset = {21.5, 50.5};
    turret->angle = std::atan2(aimY - turretY, aimX - turretX) * 180 / std::numbers::pi + 90;
    add(turret);
    auto reticle = std::make_shared<brakmor::Reticle>(std::make_shared<engine::AnalogAction>("aim"));
    reticle->forEach([&](const std::shared_ptr<engine::Sprite>& member) { member->setPosition(aimX, aimY); });
    reticle->val = 0.6;
    add(reticle);
    // The run stands still under the overlay: nothing here is updated while it is open.
    openOverlay(std::make_shared<brakmor::PauseMenuState>([] {}));
}

} // namespace shot

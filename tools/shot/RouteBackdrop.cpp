/*
 * Builds a frozen run for the route choice and fills the RouteContext that choice reads: buffs, an
 * empty enemy group, a worn shield wall, one AI turret and a grid with ten cells already chosen.
 * The first update then opens the route choice overlay once, handing it that context.
 */
#include "RouteBackdrop.hpp"

#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "play/AiTurret.hpp"
#include "play/Shield.hpp"
#include "play/route/ChoiceGrid.hpp"
#include "play/route/RouteChoiceState.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace shot {

void RouteBackdrop::create() {
    auto& assets = *engine::G().assets;
    const double width = engine::G().width(), height = engine::G().height();

    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic("assets/images/bg_a.png"));
    add(backdrop);

    context_.buffs = std::make_shared<brakmor::Buffs>(0.9, 1.15, 1.0, 0.95);
    context_.buffs->withPointsBonus(0.3).withLuck(0.2);
    context_.enemyGroup = std::make_shared<engine::Group<brakmor::AbstractEnemy>>();

    // The wall after a few stages: a gap or two, some worn cells.
    context_.shieldGroup = std::make_shared<brakmor::RouteContext::ShieldGroup>();
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 30; ++row) {
            auto cell = std::make_shared<brakmor::Shield>(width - 159 + 16 * column, 16 * row + 1);
            // Rows 8 and 21 lose their first two columns as gaps; elsewhere a cell with row * 5 +
            // column * 3 divisible by 7 is at half health, e.g. row 1, column 3 gives 14.
            if ((row == 8 || row == 21) && column < 2)
                cell->kill();
            else if ((row * 5 + column * 3) % 7 == 0)
                cell->health = 0.5;
            context_.shieldGroup->add(cell);
        }
    add(context_.shieldGroup);

    context_.aiTurretGroup = std::make_shared<brakmor::RouteContext::AiTurretGroup>();
    context_.aiTurretGroup->add(
        std::make_shared<brakmor::AiTurret>(width - 25, height * 0.25, context_.enemyGroup));
    add(context_.aiTurretGroup);

    const double turretX = width - 25, turretY = height * 0.5;
    auto turret = std::make_shared<engine::Sprite>(turretX, turretY);
    turret->loadGraphic(assets.graphic("assets/images/turret.png", 44, 80));
    turret->origin = {21.5, 50.5};
    turret->offset = {21.5, 50.5};
    // Aims at (420, 300): atan2 gives radians, turned into degrees, plus 90.
    turret->angle = std::atan2(300 - turretY, 420 - turretX) * 180 / std::numbers::pi + 90;
    add(turret);

    // Out into the snow and back round the start, which leaves (-1, 1) a portal.
    context_.grid = std::make_shared<brakmor::ChoiceGrid>();
    const std::pair<int, int> path[] = {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-4, 1},
                                        {-3, 1}, {-3, 2}, {-2, 2}, {-1, 2}, {0, 2}};
    // Chosen in this order, each cell beside the one before.
    for (const auto& [x, y] : path)
        context_.grid->choose(x, y);
}

void RouteBackdrop::update(double elapsed) {
    Screen::update(elapsed);
    // The base update runs every time; the flag lets the overlay open only on the first.
    if (opened_)
        return;
    opened_ = true;
    openOverlay(std::make_shared<brakmor::RouteChoiceState>([](auto, auto) {}, context_));
}

} // namespace shot

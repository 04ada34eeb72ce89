/*
 * A still scene behind the game-over overlay. create draws a backdrop, a 6 × 30 shield wall
 * damaged by a fixed pattern, the turret turned toward an aim point, a few bug sprites and a
 * reticle at that point; each part depends on complete_. The first update opens the GameOverState
 * overlay, and opened_ stops later updates from opening it again.
 */
#include "GameOverBackdrop.hpp"

#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/input/AnalogAction.hpp"
#include "play/Buffs.hpp"
#include "play/GameOverState.hpp"
#include "play/Reticle.hpp"
#include "play/Shield.hpp"

#include <cmath>
#include <numbers>
#include <span>

namespace shot {

namespace {

// One bug sprite: sheet path, square frame size and position.
struct Bug {
    const char* image;
    int size;
    double x, y;
};

} // namespace

void GameOverBackdrop::create() {
    auto& assets = *engine::G().assets;
    const double width = engine::G().width(), height = engine::G().height();

    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic(complete_ ? "assets/images/bg_e.png" : "assets/images/bg_a.png"));
    add(backdrop);

    // The wall as the normal run builds it: six lanes of 30 cells. A lost run shows a breach in the
    // middle rows and worn cells around it; a completed one a few scratches.
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 30; ++row) {
            // Cells sit 16 pixels apart, columns from width - 159 rightwards and rows from y 1
            // down to 465.
            auto cell = std::make_shared<brakmor::Shield>(width - 159 + 16 * column, 16 * row + 1);
            // Distance from row 14, the middle of the breach.
            const int fromBreach = std::abs(row - 14);
            // A lost run removes rows 13 to 15 of the first five columns, leaving column 5
            // standing, and wears rows 10 to 18: row 12 in column 3 gets 0.3 + 0.3 - 0.15 = 0.45.
            // Other cells where (row * 7 + column * 3) % 11 is 0, such as row 0 column 0, get
            // scratches.
            if (!complete_ && fromBreach <= 1 && column < 5)
                cell->kill();
            else if (!complete_ && fromBreach <= 4)
                cell->health = 0.3 + 0.15 * fromBreach - 0.05 * column;
            else if ((row * 7 + column * 3) % 11 == 0)
                cell->health = complete_ ? 0.7 : 0.45;
            add(cell);
        }

    const double turretX = width - 25, turretY = height * 0.5;
    // The aim point sets both the turret's heading and the reticle's position.
    const double aimX = complete_ ? 196 : 640, aimY = complete_ ? 402 : 250;
    auto turret = std::make_shared<engine::Sprite>(turretX, turretY);
    turret->loadGraphic(assets.graphic("assets/images/turret.png", 44, 80));
    turret->origin = {21.5, 50.5};
    turret->offset = {21.5, 50.5};
    // The aim direction in degrees plus 90, as EnemiesScreen turns the same sheet.
    turret->angle = std::atan2(aimY - turretY, aimX - turretX) * 180 / std::numbers::pi + 90;
    add(turret);

    const Bug lost[] = {
        {"assets/images/spider.png", 16, 742, 226}, {"assets/images/wasp.png", 16, 660, 210},
        {"assets/images/hornet.png", 24, 600, 244}, {"assets/images/scarab.png", 16, 640, 262},
        {"assets/images/wasp.png", 16, 560, 196},   {"assets/images/spider.png", 16, 520, 300}};
    const Bug won[] = {{"assets/images/wasp.png", 16, 180, 120}, {"assets/images/scarab.png", 16, 190, 396}};
    int frame = 0;
    // A span picks one of the two arrays without copying it.
    for (const Bug& bug : complete_ ? std::span<const Bug>(won) : std::span<const Bug>(lost)) {
        auto sprite = std::make_shared<engine::Sprite>(bug.x, bug.y);
        sprite->loadGraphic(assets.graphic(bug.image, bug.size, bug.size));
        // Frames cycle through 0 to 3 down the list, so neighbouring bugs differ.
        sprite->setFrame(frame++ % 4);
        add(sprite);
    }

    auto reticle = std::make_shared<brakmor::Reticle>(std::make_shared<engine::AnalogAction>("aim"));
    // Each member sprite of the reticle is moved to the aim point.
    reticle->forEach([&](const std::shared_ptr<engine::Sprite>& member) { member->setPosition(aimX, aimY); });
    reticle->val = complete_ ? 0.85 : 0.35;
    add(reticle);
}

void GameOverBackdrop::update(double elapsed) {
    Screen::update(elapsed);
    if (opened_)
        return;
    // Set before opening, so the overlay opens only once.
    opened_ = true;
    auto buffs = std::make_shared<brakmor::Buffs>(1, 1, 1, 1);
    buffs->withPointsBonus(complete_ ? 0.35 : -0.15);
    openOverlay(std::make_shared<brakmor::GameOverState>(complete_ ? 13 : 6, buffs, complete_ ? 4870 : 2315,
                                                         complete_));
}

} // namespace shot

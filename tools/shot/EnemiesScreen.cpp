/*
 * A test field for enemies and the turret beam. create places a backdrop, one immovable defence
 * cell, an explosion group, the beam and turret at the right edge and five enemies, keeping the
 * hornet and scarab as beam targets. Each update aims the ray at the current target, stretches it
 * to the laser length, damages the first enemy pixel it crosses and shortens the beam to that
 * point. Enemies touching the cell then attack it, and overlapping enemies are pushed apart.
 */
#include "EnemiesScreen.hpp"

#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "play/RayCollision.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include <cmath>
#include <numbers>

namespace shot {

using brakmor::AbstractEnemy;

namespace {

// Full beam length in pixels when nothing blocks it.
constexpr double LaserLength = 863;

} // namespace

void EnemiesScreen::create() {
    auto& assets = *engine::G().assets;
    // 25 pixels in from the right edge and halfway down; beam and turret share this point as their
    // pivot.
    const double turretX = engine::G().width() - 25, turretY = engine::G().height() * 0.5;

    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic("assets/images/bg_a.png"));
    add(backdrop);

    shields_ = std::make_shared<engine::Group<engine::Sprite>>();
    auto cell = std::make_shared<engine::Sprite>(620, 152);
    cell->loadGraphic(assets.graphic("assets/images/defense.png"));
    cell->immovable = true;
    shields_->add(cell);
    add(shields_);

    explosions_ = std::make_shared<engine::Group<brakmor::Explosion>>();
    add(explosions_);

    beam_ = std::make_shared<engine::Sprite>(turretX, turretY);
    beam_->loadGraphic(assets.graphic("assets/images/beam.png"));
    // The pivot at the beam's left end, so scaling x stretches it away from the turret.
    beam_->origin = {0, 2};
    beam_->offset = {0, 2};
    add(beam_);

    turret_ = std::make_shared<engine::Sprite>(turretX, turretY);
    turret_->loadGraphic(assets.graphic("assets/images/turret.png", 44, 80));
    turret_->origin = {21.5, 50.5};
    turret_->offset = {21.5, 50.5};
    turret_->setFrame(4);
    add(turret_);

    enemies_ = std::make_shared<engine::Group<AbstractEnemy>>();
    auto place = [this](std::shared_ptr<AbstractEnemy> enemy, double x, double y) {
        enemy->reset(x, y);
        // Kills award nothing here, so the callback does nothing.
        enemy->setKillCallback([](int, int) {}, 0);
        // Each enemy leaves its explosion in the shared group added to the screen.
        enemy->setExplosionGroup(explosions_);
        enemies_->add(enemy);
        return enemy;
    };
    place(std::make_shared<brakmor::BasicEnemy>(), 120, 80);
    place(std::make_shared<brakmor::MediumEnemy>(), 420, 150);
    hornet_ = place(std::make_shared<brakmor::LargeEnemy>(), 300, 210);
    scarab_ = place(std::make_shared<brakmor::FastEnemy>(), 60, 280);
    place(std::make_shared<brakmor::GiantBossEnemy>(), 120, 320);
    add(enemies_);

    // The second point one pixel to the left gives the ray a leftward heading until a target moves
    // it.
    ray_.set(turretX, turretY, turretX - 1, turretY);
}

AbstractEnemy* EnemiesScreen::target() const {
    if (hornet_->alive)
        return hornet_.get();
    if (scarab_->alive)
        return scarab_.get();
    return nullptr;
}

void EnemiesScreen::update(double elapsed) {
    engine::Screen::update(elapsed);

    // Aim at the target's middle and extend the ray to the laser's full length.
    engine::Point& a = *ray_.a;
    // Writing through these references moves the ray's own points.
    engine::Point& b = *ray_.b;
    // With no target, b keeps last frame's end, so the beam stays on its last heading.
    if (AbstractEnemy* aimed = target())
        b = aimed->midpoint();
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    // Re-extends b along the same angle: a target 475 pixels straight left puts b 863 pixels left
    // of a.
    b = {a.x + LaserLength * std::cos(theta), a.y + LaserLength * std::sin(theta)};

    // Stays at the full length when no enemy is crossed.
    engine::Point hit = b;
    brakmor::RayCollision::pixelPerfectRayCheck(ray_, *enemies_, 1.0,
                                                [&](engine::Point* point, AbstractEnemy& enemy) {
                                                    hit = *point;
                                                    // The point is copied into hit before it goes to
                                                    // points().put.
                                                    engine::G().points().put(point);
                                                    // 0.2 damage for each hit callback on each frame.
                                                    enemy.hit(0.2);
                                                });
    const double degrees = theta * 180 / std::numbers::pi;
    // The x scale equals the distance to the hit point, so the beam stops at the first enemy it
    // crosses.
    beam_->scale = {std::hypot(hit.x - a.x, hit.y - a.y), 1.2};
    beam_->angle = degrees;
    turret_->angle = degrees + 90;

    auto& overlap = engine::G().overlap();
    // The static_cast relies on the first group being enemies_.
    overlap.collide(*enemies_, *shields_, [](engine::Object& e, engine::Object&) {
        auto& enemy = static_cast<AbstractEnemy&>(e);
        enemy.touchingShield(true);
        enemy.attack();
    });
    // The group is checked against itself, and separate pushes overlapping enemies apart.
    overlap.check(*enemies_, *enemies_, nullptr, AbstractEnemy::separate);
}

} // namespace shot

/*
 * Plays a stage file as a run would, with a self-aiming turret in place of the player. create
 * builds the backdrop, the wall, the explosion and enemy groups and the turret sprites, then
 * builds the spawner from the stored factory. update advances children and lets the spawner fill
 * the shared groups. It then aims the ray at the target and burns it while charged, and settles
 * overlaps between enemies and the wall and between enemies. Power drains while firing and refills
 * while idle, switching between the two at RestPower and RechargedPower.
 */
#include "StageScreen.hpp"

#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "play/EnemySpawner.hpp"
#include "play/RayCollision.hpp"
#include "play/Shield.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace shot {

using brakmor::AbstractEnemy;

namespace {

// Every frame the ray is stretched to this many pixels from the turret along the aim direction,
// however far the target is.
constexpr double LaserLength = 863;
/// The turret rests below this power until it has recharged to RechargedPower.
constexpr double RestPower = 0.5, RechargedPower = 0.8;
/// Enemies are left alone until they pass this x, so each formation can be seen walking in.
constexpr double FireFrom = 240;

} // namespace

StageScreen::StageScreen(int stage)
    : StageScreen("assets/images/bg_a.png", [stage] {
          return brakmor::EnemySpawner::load("assets/data/stage/stage_" + std::to_string(stage) + ".json",
                                             nullptr, std::make_shared<brakmor::Buffs>(1, 1, 1, 1));
      }) {}

void StageScreen::create() {
    auto& assets = *engine::G().assets;
    const double width = engine::G().width(), height = engine::G().height();
    // The turret sits 25 px in from the right edge, halfway down.
    const double turretX = width - 25, turretY = height * 0.5;

    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(assets.graphic(backdrop_));
    add(backdrop);

    // The normal run's wall: six lanes of 16 px ending 64 px before the right edge.
    shields_ = std::make_shared<engine::Group<brakmor::AbstractShield>>();
    // Rows are height / 16 truncated: a 720 px height gives 45 rows, at y = 1, 17, and so on.
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < static_cast<int>(height / 16); ++row)
            shields_->add(std::make_shared<brakmor::Shield>(width - 159 + 16 * column, 16 * row + 1));
    add(shields_);

    groups_.explosion = std::make_shared<engine::Group<brakmor::Explosion>>();
    add(groups_.explosion);

    beam_ = std::make_shared<engine::Sprite>(turretX, turretY);
    beam_->loadGraphic(assets.graphic("assets/images/beam.png"));
    // With origin and offset at the left end, rotation and the x scale set in update act about the
    // turret end.
    beam_->origin = {0, 2};
    beam_->offset = {0, 2};
    beam_->visible = false;
    add(beam_);

    turret_ = std::make_shared<engine::Sprite>(turretX, turretY);
    turret_->loadGraphic(assets.graphic("assets/images/turret.png", 44, 80));
    turret_->origin = {21.5, 50.5};
    turret_->offset = {21.5, 50.5};
    add(turret_);

    groups_.enemy = std::make_shared<engine::Group<AbstractEnemy>>();
    add(groups_.enemy);

    spawner_ = makeSpawner_();
    // The ray starts 1 px to the left, so with no target atan2(0, -1) = pi. That aims left at 180
    // degrees, towards incoming enemies.
    ray_.set(turretX, turretY, turretX - 1, turretY);
}

// Enemies walk toward the wall on the right, so the largest x is the nearest. With equal x, the
// first one found is kept because the test is strict.
AbstractEnemy* StageScreen::target() const {
    AbstractEnemy* best = nullptr;
    for (const auto& enemy : groups_.enemy->members())
        if (enemy && enemy->exists && enemy->alive && enemy->x > FireFrom && (!best || enemy->x > best->x))
            best = enemy.get();
    return best;
}

void StageScreen::update(double elapsed) {
    engine::Screen::update(elapsed);
    spawner_->update(elapsed, groups_);

    engine::Point& a = *ray_.a;
    engine::Point& b = *ray_.b;
    AbstractEnemy* aimed = target();
    // Without a target, b keeps last frame's end point, so the turret holds its previous aim.
    if (aimed)
        b = aimed->midpoint();
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    b = {a.x + LaserLength * std::cos(theta), a.y + LaserLength * std::sin(theta)};

    // Power drains 0.1 per second and refills 0.3 per second. From full it fires about 5 s down to
    // 0.5, then rests about 1 s until 0.8, then fires about 3 s again.
    if (power_ <= RestPower)
        resting_ = true;
    else if (power_ >= RechargedPower)
        resting_ = false;
    engine::Point hit = b;
    if (aimed && !resting_) {
        // Damage scales with power: 0.2 per hit at full power, 0.1 at 0.5.
        const double damage = power_ * 0.2;
        brakmor::RayCollision::pixelPerfectRayCheck(ray_, *groups_.enemy, 1.0,
                                                    [&](engine::Point* point, AbstractEnemy& enemy) {
                                                        // hit ends as the last point the ray check reports;
                                                        // if none is reported, it stays at b and the beam is
                                                        // drawn full length.
                                                        hit = *point;
                                                        engine::G().points().put(point);
                                                        enemy.hit(damage);
                                                    });
        power_ -= elapsed * 0.1;
        beam_->visible = true;
        // The x scale is the distance to the hit point, so the beam stops on the enemy it burns.
        // The thickness runs from 1.05 at RestPower to 1.3 at full power.
        beam_->scale = {std::hypot(hit.x - a.x, hit.y - a.y), 0.8 + power_ * 0.5};
        beam_->setAlpha(power_);
        turret_->setFrame(4);
    } else {
        power_ = std::min(power_ + 0.3 * elapsed, 1.0);
        beam_->visible = false;
        turret_->setFrame(0);
    }
    const double degrees = theta * 180 / std::numbers::pi;
    beam_->angle = degrees;
    turret_->angle = degrees + 90;

    auto& overlap = engine::G().overlap();
    // Every enemy overlapping a cell is marked as touching the wall, but it hurts the cell only
    // when attack() returns true. The 0.001 floor makes a zero or negative attackDamage still
    // count as a hit.
    overlap.collide(*groups_.enemy, *shields_, [](engine::Object& e, engine::Object& c) {
        auto& enemy = static_cast<AbstractEnemy&>(e);
        enemy.touchingShield(true);
        if (enemy.attack())
            c.hurt(std::max(enemy.attackDamage, 0.001));
    });
    // Enemies overlapping each other are pushed apart by AbstractEnemy::separate.
    overlap.check(*groups_.enemy, *groups_.enemy, nullptr, AbstractEnemy::separate);
}

} // namespace shot

#pragma once

#include "engine/Group.hpp"
#include "engine/Point.hpp"
#include "engine/Sprite.hpp"
#include "engine/UniformRandom.hpp"
#include "play/Ray.hpp"
#include "play/enemy/AbstractEnemy.hpp"

#include <memory>

namespace brakmor {

/// A small automatic laser turret beside the main one: it tracks the nearest living enemy with an aim point
/// that swings at a limited speed, and fires for at most a second at a time, burning the first opaque enemy
/// pixel along its beam. It makes no sound and ignores the run's buffs and the main turret's fire lock.
/// A group of its beam and its body (drawn in that order); it lives as long as its play screen.
///
/// Rules chosen here: the target is held by shared_ptr (a dead target is dropped at the next update's
/// `findTarget`); the beam's flicker draws from a generator of the turret's own, never from the shared
/// random source.
class AiTurret : public engine::Group<engine::Sprite> {
public:
    using EnemyGroup = engine::Group<AbstractEnemy>;

    static constexpr const char* TURRET_IMAGE = "assets/images/turret_small.png";
    static constexpr const char* BEAM_IMAGE = "assets/images/beam.png";
    /// Pixels per second the aim point moves.
    static constexpr double AIM_SPEED = 200;
    /// Firing starts when the aim point is this close to the target's midpoint.
    static constexpr double FIRE_DISTANCE = 50;
    /// Seconds of fire in a full budget; refilled at 1 per second.
    static constexpr double FIRE_TIME = 1.0;
    /// Damage handed to the enemy in each update in which the beam hits it.
    static constexpr double DAMAGE = 0.05;
    static constexpr double RAY_STEP = 2.0;
    static constexpr double FRAME_RATE = 12;

    /// (x, y) is the turret's pivot and the beam's start; `enemy` is the play screen's enemy group.
    AiTurret(double x, double y, std::shared_ptr<EnemyGroup> enemy);

    std::shared_ptr<engine::Sprite> turret;
    /// `a` is the turret's pivot, `b` the far end of an unobstructed beam.
    Ray turretRay;
    std::shared_ptr<engine::Sprite> laserSpr;
    /// ceil of the playfield's diagonal.
    double laserMaxLength;
    /// The enemy being tracked, or none.
    std::shared_ptr<AbstractEnemy> target;
    std::shared_ptr<EnemyGroup> enemy;
    /// Follows the target.
    engine::Point aim;
    bool firing = false;
    /// Fire budget in seconds: spent while firing, refilled while not (may end slightly above 1).
    double fireTime = FIRE_TIME;
    /// The budget ran out: no firing until it is full again.
    bool cooldown = false;

    void update(double elapsed) override;
    void destroy() override;
    /// Targets the living enemy whose top-left corner is nearest the turret (the earlier one on a tie);
    /// keeps the old target when none lives.
    void findTarget();
    void onEnemyHit(AbstractEnemy& enemy);

private:
    void updateAnimation();

    engine::UniformRandom flicker_;
};

} // namespace brakmor

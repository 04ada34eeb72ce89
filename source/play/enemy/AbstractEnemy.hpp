#pragma once

#include "play/Explosion.hpp"

#include "engine/Group.hpp"
#include "engine/Object.hpp"
#include "engine/Sprite.hpp"

#include <functional>
#include <memory>

namespace brakmor {

/// The base of every enemy: walks right at its own speed, gathers a frame's laser hits as a damage rate
/// and burns it in `update`, glows red with its heat, attacks a defence at most once per cooldown, and on
/// death reports (wave id, value) and leaves an explosion.
///
/// Rules chosen here:
/// - A death is reported once: `kill` on an enemy that is already dead does nothing (an enemy that walks
///   off the field in the update in which its burn would kill it is not reported twice).
/// - Heat only rises while health is above 0, and the red tint is floor(heat × 128) kept at 0 or more (heat
///   itself may end slightly below 0).
/// - A missing kill callback or explosion group is skipped.
/// - `separate` is the separating step of the enemy group against itself: hand it to
///   G().overlap().check(enemies, enemies, nullptr, AbstractEnemy::separate).
class AbstractEnemy : public engine::Sprite {
public:
    using KillCallback = std::function<void(int waveId, int value)>;
    using ExplosionGroup = engine::Group<Explosion>;

    explicit AbstractEnemy(int value, double x = 0, double y = 0);

    /// Walking speed in pixels per second.
    double speed = 0;
    /// Share of each laser hit that is ignored; a negative value makes hits stronger.
    double resistance = 0;
    /// This frame's damage rate; applied and cleared by `update`.
    double damagePerSecond = 0;
    int waveId = 0;
    int value;
    KillCallback killCallback;
    bool isTouchingShield = false;
    double attackCooldown = 0.5;
    /// Seconds until the next attack is allowed; may run below 0.
    double attackTimer = 0;
    /// Glow level, at most 1.
    double heat = 0;
    std::shared_ptr<ExplosionGroup> explosionGroup;
    /// Damage of one attack on a defence, before the run's enemy damage factor.
    double attackDamage = 0.1;
    /// Takes no part in the separation of overlapping enemies.
    bool noCollide = false;

    /// One laser hit of this frame: the rate (damage − damage × resistance) × 60 replaces the current one
    /// only when larger. No health is taken here.
    void hit(double damage);

    void update(double elapsed) override;
    /// Sets the velocity for the next frame; the base walks right at `speed`.
    virtual void updateMovement(double elapsed);
    /// True at most once per `attackCooldown`: when the timer has run out it restarts it.
    virtual bool attack();

    void touchingShield(bool value) { isTouchingShield = value; }
    void setKillCallback(KillCallback callback, int wave);
    void setExplosionGroup(std::shared_ptr<ExplosionGroup> group) { explosionGroup = std::move(group); }

    void kill() override;
    void revive() override;
    void reset(double x, double y) override;

    /// Separating step of two overlapping enemies: none when either has `noCollide`; else the horizontal
    /// step, then the vertical one with both movable. True when either moved them.
    static bool separate(engine::Object& a, engine::Object& b);
    /// The one nearer the defences (larger x; b on a tie) is held while the other is moved out.
    static bool separateX(engine::Object& a, engine::Object& b);
};

} // namespace brakmor

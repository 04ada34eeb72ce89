/*
 * Carries each enemy through its frame: hit gathers laser hits as a damage rate, and update burns
 * that rate as health, raises heat and its red tint, then clears it, so hits that land after an
 * enemy's update burn only in its next one. update also kills an enemy past the playfield's right
 * edge and then asks updateMovement for a velocity. attack counts down a cooldown that reset
 * restarts in full. kill reports once and leaves a recycled explosion; separate and separateX part
 * overlapping enemies.
 */
#include "play/enemy/AbstractEnemy.hpp"

#include "engine/Globals.hpp"
#include "engine/Overlap.hpp"

#include <algorithm>
#include <cmath>

namespace brakmor {

AbstractEnemy::AbstractEnemy(int value, double x, double y) : Sprite(x, y), value(value) {
    solid = true;
}

void AbstractEnemy::hit(double damage) {
    // The strongest hit of the frame wins, e.g. damage 0.1 at resistance 0.5 gives (0.1 − 0.05) ×
    // 60 = 3 per second.
    const double rate = (damage - damage * resistance) * 60;
    if (rate > damagePerSecond)
        damagePerSecond = rate;
}

void AbstractEnemy::update(double elapsed) {
    Sprite::update(elapsed);
    // The rest of the update still runs after this kill; kill's alive check keeps a second kill in
    // the same update from reporting again.
    if (x > engine::G().width())
        kill();
    updateMovement(elapsed);
    isTouchingShield = false;
    attackTimer -= elapsed;
    if (damagePerSecond > 0) {
        hurt(damagePerSecond * elapsed);
        // Heat closes its gap to 1 at the rate at which the remaining health burns.
        if (heat < 1 && health > 0)
            heat += (1 - heat) * elapsed / (health / damagePerSecond);
        damagePerSecond = 0;
    } else if (heat > 0) {
        heat -= 0.5 * elapsed;
    }
    if (heat > 1)
        heat = 1;
    setColorOffsets(std::max(std::floor(heat * 128), 0.0), 0, 0, 0);
}

void AbstractEnemy::updateMovement(double elapsed) {
    (void)elapsed;
    velocity = {speed, 0};
}

bool AbstractEnemy::attack() {
    if (attackTimer <= 0) {
        attackTimer = attackCooldown;
        return true;
    }
    return false;
}

void AbstractEnemy::setKillCallback(KillCallback callback, int wave) {
    killCallback = std::move(callback);
    waveId = wave;
}

void AbstractEnemy::kill() {
    if (!alive)
        return;
    Sprite::kill();
    // Copies: the callback may place this enemy anew.
    const double deathX = x, deathY = y;
    // The group is held here so that an explosion can still be placed if the callback changes
    // explosionGroup.
    const std::shared_ptr<ExplosionGroup> explosions = explosionGroup;
    if (killCallback)
        killCallback(waveId, value);
    if (explosions) {
        // A dead Explosion in the group is reused before a new one is made.
        auto explosion = explosions->recycleDerived<Explosion>([] { return std::make_shared<Explosion>(); });
        explosion->reset(deathX, deathY);
    }
}

void AbstractEnemy::revive() {
    Sprite::revive();
    heat = 0;
    health = 1;
}

void AbstractEnemy::reset(double newX, double newY) {
    Sprite::reset(newX, newY);
    attackTimer = attackCooldown;
}

bool AbstractEnemy::separate(engine::Object& a, engine::Object& b) {
    const auto* enemyA = dynamic_cast<const AbstractEnemy*>(&a);
    const auto* enemyB = dynamic_cast<const AbstractEnemy*>(&b);
    if ((enemyA && enemyA->noCollide) || (enemyB && enemyB->noCollide))
        return false;
    const bool separatedX = separateX(a, b);
    const bool separatedY = engine::Overlap::separateY(a, b);
    return separatedX || separatedY;
}

bool AbstractEnemy::separateX(engine::Object& a, engine::Object& b) {
    engine::Object& held = a.x > b.x ? a : b;
    held.immovable = true;
    const bool separated = engine::Overlap::separateX(a, b);
    // Both flags are cleared whatever they were before the step, not only the one set above.
    a.immovable = false;
    b.immovable = false;
    return separated;
}

} // namespace brakmor

/*
 * Runs the beach boss on the shared shell steps: each update advances the shell animations first,
 * then the base enemy update. Its spawner drives it through hide, reveal and kill, and damage
 * taken out of the shell goes only to the callback.
 */
#include "play/enemy/HermitCrabBossEnemy.hpp"

#include "engine/ColorTransform.hpp"

#include <utility>

namespace brakmor {

HermitCrabBossEnemy::HermitCrabBossEnemy(double x, double y, DamageCallback damageCallback)
    : AbstractHermitCrabEnemy(2, x, y), damageCallback(std::move(damageCallback)) {
    loadShellGraphic();
    speed = 50;
    resistance = 0.2;
    attackDamage = 1.0;
    attackCooldown = 0.1;
    // Doubles the 21 × 15 frame to 42 × 30; updateHitbox then makes the hitbox the same size.
    setGraphicSize(FRAME_WIDTH * 2, FRAME_HEIGHT * 2);
    updateHitbox();
}

void HermitCrabBossEnemy::kill() {
    // Only the flag changes: the sprite's kill is not called, and from now on updateMovement stops
    // walking.
    alive = false;
    animation.play("hidden");
    engine::ColorTransform dark;
    dark.redMultiplier = 0.1;
    dark.greenMultiplier = 0.1;
    dark.blueMultiplier = 0.1;
    dark.alphaMultiplier = 1;
    setColorTransform(dark);
    velocity = {0, 0};
}

void HermitCrabBossEnemy::update(double elapsed) {
    updateShell();
    AbstractEnemy::update(elapsed);
}

void HermitCrabBossEnemy::hurt(double damage) {
    // While in the shell no damage is reported, so hits then cost nothing.
    if (hidden)
        return;
    if (damageCallback)
        damageCallback(damage);
}

void HermitCrabBossEnemy::updateMovement(double elapsed) {
    if (!hidden && alive)
        AbstractEnemy::updateMovement(elapsed);
}

void HermitCrabBossEnemy::hide() {
    animation.play("hide");
    hidden = true;
    velocity = {0, 0};
}

void HermitCrabBossEnemy::reveal() {
    animation.play("reveal");
}

} // namespace brakmor

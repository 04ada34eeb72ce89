/*
 * Drives a hermit crab that alternates between walking and sitting in its shell, where hits do
 * nothing. update counts the walk timer down while the crab is out and the hide timer down while
 * it is hidden. hurt sends it into its shell when a hit carries its health down through a
 * threshold drawn at each placement. updateMovement skips walking while hidden. reveal only plays
 * the animation and draws the next walk; it does not clear `hidden`.
 */
#include "play/enemy/HermitCrabEnemy.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"

namespace brakmor {

HermitCrabEnemy::HermitCrabEnemy(double x, double y) : AbstractHermitCrabEnemy(2, x, y) {
    loadShellGraphic();
    speed = 80;
    resistance = 0.75;
    attackDamage = 0.5;
    attackCooldown = 1.5;
}

void HermitCrabEnemy::update(double elapsed) {
    updateShell();
    // The `hideTimer > 0` guard stops the countdown once reveal has run, so reveal is called once
    // per withdrawal.
    if (hidden && hideTimer > 0) {
        hideTimer -= elapsed;
        // At exactly 0 too: the timer stops counting there, so the crab would never come out.
        if (hideTimer <= 0)
            reveal();
    }
    if (!hidden) {
        // This counts only while the crab is out, so the walk time does not run down inside the
        // shell.
        startHideTimer -= elapsed;
        if (startHideTimer < 0)
            hide();
    }
    AbstractEnemy::update(elapsed);
}

void HermitCrabEnemy::reset(double newX, double newY) {
    AbstractEnemy::reset(newX, newY);
    auto& random = *engine::G().random;
    startHideTimer = random.float_(1, 5);
    hideDamageThreshold = random.float_(0.3, 0.7);
}

void HermitCrabEnemy::hurt(double damage) {
    if (hidden)
        return;
    const double before = health;
    AbstractEnemy::hurt(damage);
    // Example: with a threshold of 0.5, a hit taking health from 0.6 to 0.4 hides the crab. From
    // exactly 0.5 it does not, since the health before must be strictly above the threshold.
    if (alive && before > hideDamageThreshold && hideDamageThreshold > health)
        hide();
}

void HermitCrabEnemy::updateMovement(double elapsed) {
    if (!hidden)
        AbstractEnemy::updateMovement(elapsed);
}

void HermitCrabEnemy::hide() {
    animation.play("hide");
    hidden = true;
    hideTimer = engine::G().random->float_(1, 3);
    // Zeroing the velocity stops it on the spot; updateMovement no longer runs while hidden, so
    // nothing else would slow it.
    velocity = {0, 0};
}

void HermitCrabEnemy::reveal() {
    animation.play("reveal");
    startHideTimer = engine::G().random->float_(1, 5);
}

} // namespace brakmor

/*
 * Shared defence behaviour: solid and immovable, back to full health on revive, and ignoring hurts
 * while the immunity timer, counted down in update, runs.
 */
#include "play/AbstractShield.hpp"

namespace brakmor {

AbstractShield::AbstractShield(double x, double y) : Sprite(x, y) {
    solid = true;
    immovable = true;
}

void AbstractShield::revive() {
    Sprite::revive();
    health = 1;
}

void AbstractShield::update(double elapsed) {
    Sprite::update(elapsed);
    if (immuneTimer > 0)
        immuneTimer -= elapsed;
}

void AbstractShield::hurt(double damage) {
    if (immuneTimer <= 0) {
        Sprite::hurt(damage);
        immuneTimer = IMMUNITY;
    }
    if (health > 1)
        health = 1;
}

} // namespace brakmor

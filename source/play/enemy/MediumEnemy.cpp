/*
 * Sets up the spider: a sheet of 16 by 16 frames, the shared walker animations, and its speed,
 * resistance and attack.
 */
#include "play/enemy/MediumEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

MediumEnemy::MediumEnemy(double x, double y) : AbstractWalkingEnemy(2, x, y) {
    loadGraphic(graphicAsset(IMAGE, 16, 16));
    addWalkerAnimations(12);
    speed = 128;
    resistance = 0.5;
    attackDamage = 0.1;
    attackCooldown = 1.0;
}

} // namespace brakmor

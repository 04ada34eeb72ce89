/*
 * Builds the scarab: value 4, 200 px/s, with the shared walker animations at 12 frames per second.
 */
#include "play/enemy/FastEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

FastEnemy::FastEnemy(double x, double y) : AbstractWalkingEnemy(4, x, y) {
    loadGraphic(graphicAsset(IMAGE, 16, 16));
    addWalkerAnimations(12);
    speed = 200;
    resistance = 0.5;
    attackDamage = 0.2;
    attackCooldown = 0.8;
}

} // namespace brakmor

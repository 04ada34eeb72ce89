/*
 * Builds the wasp: an eight-frame 16 × 16 loop, value 1, walking at 128 px/s.
 */
#include "play/enemy/BasicEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

BasicEnemy::BasicEnemy(double x, double y) : AbstractEnemy(1, x, y) {
    loadGraphic(graphicAsset(IMAGE, 16, 16));
    animation.add("fly", {0, 1, 2, 3, 4, 5, 6, 7}, 12, true);
    animation.play("fly");
    speed = 128;
    // A hit of 0.1 burns (0.1 + 0.15) × 60 = 15 per second.
    resistance = -1.5;
    attackDamage = 0.1;
    attackCooldown = 0.5;
}

} // namespace brakmor

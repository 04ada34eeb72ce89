/*
 * Sets up the hornet: a sheet of 24 by 24 frames, "fly" looping eight frames at rate 12, and its
 * speed, resistance and attack.
 */
#include "play/enemy/LargeEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

LargeEnemy::LargeEnemy(double x, double y) : AbstractEnemy(3, x, y) {
    loadGraphic(graphicAsset(IMAGE, 24, 24));
    animation.add("fly", {0, 1, 2, 3, 4, 5, 6, 7}, 12, true);
    animation.play("fly");
    speed = 96;
    resistance = 0.8;
    attackDamage = 0.3;
    attackCooldown = 0.6;
}

} // namespace brakmor

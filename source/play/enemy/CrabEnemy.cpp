/*
 * Builds the beach crab as a walker with its own frames: idle at 6 frames per second, walk and a
 * four-frame attack at 12, all starting from frame 0.
 */
#include "play/enemy/CrabEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

CrabEnemy::CrabEnemy(double x, double y) : AbstractWalkingEnemy(1, x, y) {
    loadGraphic(graphicAsset(IMAGE, FRAME_WIDTH, FRAME_HEIGHT));
    width = 18;
    height = 9;
    offset = {2, 6};
    animation.add("idle", {0, 1}, 6, true);
    animation.add("walk", {0, 2, 3, 4}, 12, true);
    animation.add("attack", {0, 5, 6, 7}, 12, false);
    animation.play("walk");
    speed = 100;
    resistance = 0.5;
    attackDamage = 0.5;
    attackCooldown = 1.5;
}

} // namespace brakmor

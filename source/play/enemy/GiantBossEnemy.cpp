/*
 * Builds the spider boss from 16 × 16 frames drawn at 128 × 128, walking at 48 px/s and dealing 10
 * per attack at most every 2 seconds.
 */
#include "play/enemy/GiantBossEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

GiantBossEnemy::GiantBossEnemy(double x, double y) : AbstractWalkingEnemy(2, x, y) {
    loadGraphic(graphicAsset("assets/images/spider.png", 16, 16));
    addWalkerAnimations(6);
    setGraphicSize(128, 128);
    updateHitbox();
    speed = 48;
    resistance = 0;
    attackDamage = 10;
    attackCooldown = 2.0;
}

void GiantBossEnemy::hurt(double damage) {
    (void)damage;
}

} // namespace brakmor

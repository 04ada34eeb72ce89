/*
 * Keeps a walker's animation in step with the velocity the previous frame left, before the base
 * update runs, and plays attack when the base attack fires.
 */
#include "play/enemy/AbstractWalkingEnemy.hpp"

namespace brakmor {

void AbstractWalkingEnemy::update(double elapsed) {
    // An attack in progress is not cut by walking; once finished it becomes idle, and walk returns
    // on the next update.
    if (velocity.x > 0 && animation.name() != "walk" && animation.name() != "attack")
        animation.play("walk");
    if (velocity.x == 0 && animation.name() == "walk")
        animation.play("idle");
    if (animation.name() == "attack" && animation.finished())
        animation.play("idle");
    AbstractEnemy::update(elapsed);
}

bool AbstractWalkingEnemy::attack() {
    if (!AbstractEnemy::attack())
        return false;
    animation.play("attack");
    return true;
}

void AbstractWalkingEnemy::addWalkerAnimations(double frameRate) {
    animation.add("idle", {0, 1}, frameRate, true);
    animation.add("walk", {2, 3, 4, 5}, frameRate, true);
    animation.add("attack", {6, 7, 8, 9, 10}, frameRate, false);
    animation.play("walk");
}

} // namespace brakmor

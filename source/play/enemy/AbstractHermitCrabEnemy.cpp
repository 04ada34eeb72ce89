/*
 * Loads the hermit strip and keeps its animations in step with movement and the shell: updateShell
 * switches walk and idle by horizontal velocity only out of the shell, moves hide on to hidden,
 * and moves reveal on to idle while clearing hidden.
 */
#include "play/enemy/AbstractHermitCrabEnemy.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

void AbstractHermitCrabEnemy::loadShellGraphic() {
    loadGraphic(graphicAsset(IMAGE, FRAME_WIDTH, FRAME_HEIGHT));
    animation.add("idle", {0, 0, 0, 1, 2, 2}, 12, true);
    animation.add("walk", {3, 4, 5, 6, 7, 8}, 12, true);
    animation.add("hide", {0, 9, 10, 11, 12, 13}, 12, false);
    animation.add("hidden", {13}, 12, true);
    animation.add("reveal", {13, 14, 15, 9, 0}, 12, false);
    animation.play("walk");
}

void AbstractHermitCrabEnemy::updateShell() {
    if (velocity.x > 0 && animation.name() != "walk" && animation.name() != "attack" && !hidden)
        animation.play("walk");
    // Only walk is turned to idle, so a playing hide, hidden or reveal is left alone.
    if (velocity.x == 0 && animation.name() == "walk" && !hidden)
        animation.play("idle");
    if (animation.name() == "hide" && animation.finished())
        animation.play("hidden");
    if (animation.name() == "reveal" && animation.finished()) {
        animation.play("idle");
        hidden = false;
    }
}

} // namespace brakmor

/*
 * Builds a shield cell from its image; revive restores full health, and each update shows health
 * as the cell's opacity.
 */
#include "play/Shield.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

Shield::Shield(double x, double y) : AbstractShield(x, y) {
    loadGraphic(graphicAsset(IMAGE));
}

void Shield::revive() {
    AbstractShield::revive();
    health = 1;
}

void Shield::update(double elapsed) {
    AbstractShield::update(elapsed);
    setAlpha(health);
}

} // namespace brakmor

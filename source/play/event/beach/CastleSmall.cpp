/*
 * Gives the small sand castle its image, the intact frame on construction and revive, and the
 * damaged frame after hurt.
 */
#include "play/event/beach/CastleSmall.hpp"

#include "play/GraphicAsset.hpp"

namespace brakmor {

CastleSmall::CastleSmall(double x, double y) : AbstractShield(x, y) {
    loadGraphic(graphicAsset(IMAGE, SIZE, SIZE));
    setFrame(0);
}

void CastleSmall::revive() {
    AbstractShield::revive();
    setFrame(0);
}

void CastleSmall::hurt(double damage) {
    AbstractShield::hurt(damage);
    if (health <= 1)
        setFrame(1);
}

} // namespace brakmor

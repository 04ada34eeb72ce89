/*
 * Implements the large sand castle: construction and revive restore full health and the intact
 * frame, hurt shows the damaged frame, and kill breaks a living castle into four small castles in
 * its group.
 */
#include "play/event/beach/CastleLarge.hpp"

#include "play/GraphicAsset.hpp"
#include "play/event/beach/CastleSmall.hpp"

namespace brakmor {

CastleLarge::CastleLarge(const std::shared_ptr<ShieldGroup>& group, double x, double y)
    : AbstractShield(x, y), group(group) {
    loadGraphic(graphicAsset(IMAGE, SIZE, SIZE));
    setFrame(0);
    health = FULL_HEALTH;
}

void CastleLarge::kill() {
    // Read before the base kill, because only a castle that was alive breaks.
    const bool wasAlive = alive;
    AbstractShield::kill();
    const auto castles = group.lock();
    if (!wasAlive || !castles)
        return;
    const double step = CastleSmall::SIZE;
    // Corners are 16 pixels apart, so the four small castles tile the 32-pixel square.
    const double corners[4][2] = {{x, y}, {x + step, y}, {x, y + step}, {x + step, y + step}};
    for (const auto& corner : corners) {
        const auto piece = castles->recycleExact<CastleSmall>([] { return std::make_shared<CastleSmall>(); });
        piece->setPosition(corner[0], corner[1]);
        piece->last = {corner[0], corner[1]};
    }
}

void CastleLarge::revive() {
    AbstractShield::revive();
    setFrame(0);
    health = FULL_HEALTH;
}

void CastleLarge::hurt(double damage) {
    AbstractShield::hurt(damage);
    if (health <= 0.5)
        setFrame(1);
}

} // namespace brakmor

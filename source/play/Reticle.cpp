/*
 * Builds the aim marker from two sprites that follow the pointer action and redraws the power
 * meter on each update from `val`.
 */
#include "play/Reticle.hpp"

#include "engine/Canvas.hpp"
#include "play/GraphicAsset.hpp"

namespace brakmor {

Reticle::Reticle(std::shared_ptr<engine::AnalogAction> action) {
    auto sight = std::make_shared<engine::Sprite>(0, 0);
    sight->loadGraphic(graphicAsset(IMAGE));
    sight->offset = {25, 29};
    add(sight);

    meter = std::make_shared<engine::Sprite>(METER_WIDTH, METER_HEIGHT);
    meter->makeGraphic(METER_WIDTH, METER_HEIGHT, 0); // clear, so nothing shows before the first update
    meter->offset = {30, 34};
    add(meter);

    position = std::move(action);
    moveToPosition();
}

void Reticle::moveToPosition() {
    if (position)
        forEach([&](const std::shared_ptr<engine::Sprite>& member) {
            member->setPosition(position->x(), position->y());
        });
}

void Reticle::update(double elapsed) {
    Group::update(elapsed);
    moveToPosition();

    engine::Canvas canvas(meter->pixels());
    // Wiped and redrawn every step, so a lower val never leaves longer lines behind.
    canvas.clear(0);
    for (const auto& [x, y, dx, dy] : meterPos) {
        const double cx = x + 0.5 * dx, cy = y + 0.5 * dy;
        // Each line keeps its midpoint and shrinks by val: {19, 48, 22, 0} at 0.5 has midpoint
        // (30, 48) and half-extent 5.5, so it runs from x 24.5 to 35.5.
        const double hx = 0.5 * dx * val, hy = 0.5 * dy * val;
        canvas.drawLine(cx - hx, cy - hy, cx + hx, cy + hy, METER_COLOUR, METER_THICKNESS);
    }
}

} // namespace brakmor

/*
 * An explosion sprite reused from a group: burst centres it, turns it at random and restarts the
 * one-shot animation, whose finish callback kills it so the group can hand it out again.
 */
#include "DemoExplosion.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/assets/AssetRegistry.hpp"

namespace shot {

DemoExplosion::DemoExplosion() {
    loadGraphic(engine::G().assets->graphic("assets/images/explosion.png", 24, 24));
    animation.add("play", {0, 1, 2, 3, 4, 5, 6, 7}, 24, false);
    scale = {2, 2};
    updateHitbox();
    animation.finishCallback = [this](const std::string&) { kill(); };
}

void DemoExplosion::burst(double centreX, double centreY) {
    // reset takes the top-left corner, so half the size is subtracted to centre the burst.
    reset(centreX - width / 2, centreY - height / 2);
    angle = engine::G().random->float_(0, 360);
    animation.play("play", true);
}

} // namespace shot

/*
 * An explosion sprite that is recycled from a group: each `reset` gives it a random spin and
 * restarts its one-shot animation, and the animation's end kills it.
 */
#include "play/Explosion.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "play/GraphicAsset.hpp"

namespace brakmor {

Explosion::Explosion() : Sprite(0, 0) {
    loadGraphic(graphicAsset("assets/images/explosion.png", 24, 24));
    animation.add("play", {0, 1, 2, 3, 4, 5, 6, 7}, 24, false);
    animation.finishCallback = [this](const std::string& name) { finishCallback(name); };
    // The origin is centred so the random angle spins the burst about its middle.
    origin = {frameWidth() * 0.5, frameHeight() * 0.5};
    centerOffsets();
}

void Explosion::reset(double newX, double newY) {
    Sprite::reset(newX, newY);
    // The animation restarts from its first frame even when "play" was already the current
    // animation.
    angle = engine::G().random->float_(0, 360);
    animation.play("play", true);
}

void Explosion::finishCallback(const std::string& name) {
    (void)name;
    kill();
}

} // namespace brakmor

/*
 * A bug sprite that walks or flies right across the backdrop and wraps back to the left edge
 * before the turret strip. The constructor loads the sheet, starts the animation at a random frame
 * and ends by calling reset, which restores health, speed and colour. Each update adds the weave
 * for wasps, counts down the white flash that hurt starts, and calls reset again on wrap.
 */
#include "DemoBug.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <cmath>

namespace shot {

namespace {
constexpr double kStripLeft = 676; // where the backdrop's turret strip begins
// Seconds a surviving hit keeps the bug white; update clears the colour offsets once flashLeft_
// runs out.
constexpr double kFlash = 0.1;
} // namespace

DemoBug::DemoBug(Kind kind, double x, double y, double speed) : Sprite(x, y), kind_(kind), speed_(speed) {
    engine::Globals& g = engine::G();
    if (kind_ == Kind::Wasp) {
        loadGraphic(g.assets->graphic("assets/images/wasp.png", 16, 16));
        animation.add("fly", {0, 1, 2, 3, 4, 5, 6, 7}, 24, true);
        // A random start frame from 0 to 7, so the wasps' frames differ from one another.
        animation.play("fly", false, false, g.random->int_(0, 7));
    } else {
        loadGraphic(g.assets->graphic("assets/images/spider.png", 16, 16));
        animation.add("walk", {2, 3, 4, 5}, 10, true);
        animation.play("walk", false, false, g.random->int_(0, 3));
    }
    scale = {2, 2}; // twice the game's size, so the frames read in a shot
    updateHitbox();
    // A random phase from 0 to 10 for the wasp weave, so each wasp's sine starts at a different
    // point.
    age_ = g.random->float_(0, 10);
    // Health and velocity are set only by reset, so construction ends by calling it at the start
    // position.
    reset(x, y);
}

void DemoBug::reset(double newX, double newY) {
    Sprite::reset(newX, newY);
    // Wasps die to one hurt(1) and spiders to two.
    health = kind_ == Kind::Wasp ? 1 : 2;
    velocity.x = speed_;
    flashLeft_ = 0;
    setColorOffsets(0, 0, 0);
}

void DemoBug::update(double elapsed) {
    Sprite::update(elapsed);
    age_ += elapsed;
    if (kind_ == Kind::Wasp) {
        // Flyers weave a little as they go.
        velocity.y = 24 * std::sin(age_ * 3);
        angle = 10 * std::sin(age_ * 3 + 1.2);
    }
    if (flashLeft_ > 0) {
        flashLeft_ -= elapsed;
        // Compared against a tiny epsilon rather than zero, so a rounding remainder after
        // subtracting elapsed can't keep the flash for an extra frame.
        if (flashLeft_ <= 1e-9)
            setColorOffsets(0, 0, 0);
    }
    // Wraps once the right edge passes kStripLeft; reset puts the bug a full width off the left
    // edge at the same y, with its speed and health back.
    if (x > kStripLeft - width)
        reset(-width, y);
}

void DemoBug::hurt(double damage) {
    Sprite::hurt(damage);
    // Only a bug that survives flashes white; a killed one gets its explosion from the caller.
    if (alive) {
        setColorOffsets(255, 255, 255);
        flashLeft_ = kFlash;
    }
}

} // namespace shot

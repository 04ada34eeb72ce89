/*
 * Advances an object by its velocity each update, records its prior position, and handles damage
 * and respawning.
 */
#include "engine/Object.hpp"

namespace engine {

void Object::update(double elapsed) {
    last = {x, y};
    if (moves) {
        x += velocity.x * elapsed;
        y += velocity.y * elapsed;
    }
}

void Object::hurt(double damage) {
    health -= damage;
    if (health <= 0)
        kill();
}

void Object::reset(double newX, double newY) {
    x = newX;
    y = newY;
    last = {x, y};
    velocity = {};
    revive();
}

} // namespace engine

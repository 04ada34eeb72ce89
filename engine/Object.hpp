#pragma once

#include "engine/Basic.hpp"
#include "engine/Point.hpp"

namespace engine {

/// A box in the playfield that can move and take damage. (`x`, `y`) is the top-left corner of the hitbox.
/// `update` first remembers the position in `last`, then, when `moves`, adds velocity × elapsed (no
/// acceleration or drag). Overlap checks consider objects that exist and are `solid`; separation never
/// moves an `immovable` one.
class Object : public Basic {
public:
    explicit Object(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height), last{x, y} {}

    double x;
    double y;
    double width;
    double height;
    /// Position at the start of the last update (or of the last reset).
    Point last;
    Point velocity;
    bool moves = true;
    bool immovable = false;
    bool solid = true;
    double health = 1;

    void update(double elapsed) override;

    /// Lowers health by `damage` and kills the object when health is 0 or less.
    virtual void hurt(double damage);
    /// Places the object at (x, y) (last position too), zeroes its velocity and revives it.
    virtual void reset(double x, double y);

    void setPosition(double newX, double newY) {
        x = newX;
        y = newY;
    }
    Point midpoint() const { return {x + width * 0.5, y + height * 0.5}; }
};

} // namespace engine

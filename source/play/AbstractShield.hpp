#pragma once

#include "engine/Sprite.hpp"

namespace brakmor {

/// What every defence shares: solid and immovable (separation never moves it), at most 1 health after any
/// `hurt`, and deaf to further hits and heals for 0.1 s after each accepted one. The immunity counts down
/// in the defence's own `update`, so it stands still while its screen is not updated (an overlay is open).
/// Rule chosen here: a negative damage heals through the same `hurt`, immunity included.
class AbstractShield : public engine::Sprite {
public:
    /// Seconds of immunity after an accepted hit.
    static constexpr double IMMUNITY = 0.1;

    /// Seconds of immunity left; may end slightly below 0.
    double immuneTimer = 0;

    void revive() override;
    void update(double elapsed) override;
    /// While not immune: health −= damage (killed at 0 or less) and a new immunity starts; then, accepted
    /// or not, health is capped at 1.
    void hurt(double damage) override;

protected:
    /// Only subclasses are made; they load their own graphic.
    explicit AbstractShield(double x = 0, double y = 0);
};

} // namespace brakmor

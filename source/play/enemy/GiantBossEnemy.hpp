#pragma once

#include "play/enemy/AbstractWalkingEnemy.hpp"

namespace brakmor {

/// The oversized spider of the dead-end stage: a walker drawn at 128 × 128 (hitbox too) that takes no
/// damage; laser hits still heat it up and tint it red.
class GiantBossEnemy : public AbstractWalkingEnemy {
public:
    explicit GiantBossEnemy(double x = 0, double y = 0);

    /// Takes no health.
    void hurt(double damage) override;
};

} // namespace brakmor

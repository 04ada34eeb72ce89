#pragma once

#include "play/enemy/AbstractHermitCrabEnemy.hpp"

#include <functional>

namespace brakmor {

/// The beach boss: a hermit crab drawn at twice the size (hitbox 42 × 30). It keeps no health of its
/// own: every damage it takes out of its shell goes to `damageCallback`. Its spawner sends it into its
/// shell and brings it out, and ends it with `kill`, which leaves it dark and motionless on screen.
///
/// Rule chosen here: damage without a callback is dropped.
class HermitCrabBossEnemy : public AbstractHermitCrabEnemy {
public:
    using DamageCallback = std::function<void(double damage)>;

    explicit HermitCrabBossEnemy(double x = 0, double y = 0, DamageCallback damageCallback = nullptr);

    DamageCallback damageCallback;

    /// No longer alive but still existing (drawn and kept in its group): plays "hidden", darkens to a
    /// tenth of its colour and stops. No kill callback, no explosion.
    void kill() override;
    void update(double elapsed) override;
    /// Ignored while hidden; otherwise handed unchanged to `damageCallback`. Health never changes.
    void hurt(double damage) override;
    /// Walks only while out of its shell and alive.
    void updateMovement(double elapsed) override;

    /// Plays "hide" and stops; it stays hidden until `reveal`.
    void hide();
    /// Plays "reveal"; it stays hidden until the animation ends.
    void reveal();
};

} // namespace brakmor

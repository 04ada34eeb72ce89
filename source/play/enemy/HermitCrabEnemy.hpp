#pragma once

#include "play/enemy/AbstractHermitCrabEnemy.hpp"

namespace brakmor {

/// The hermit crab (value 2): walks for 1 to 5 s, withdraws into its shell, stands there immune to
/// damage until 1 to 3 s after the withdrawal began, comes out and walks again. A downward crossing of
/// a threshold drawn at each placement (0.3 to 0.7) sends it into its shell at once. It still attacks a
/// defence it touches while hidden (the base attack).
///
/// Rules chosen here:
/// - A hit that kills it does not send it into its shell, so a dead hermit crab is never recycled hidden.
/// - It comes out when its hide timer reaches 0, not only below 0: the timer counts only while above 0,
///   so one that landed on exactly 0 would keep the crab in its shell for ever.
class HermitCrabEnemy : public AbstractHermitCrabEnemy {
public:
    explicit HermitCrabEnemy(double x = 0, double y = 0);

    /// Seconds until it withdraws by itself; counts down only while out of its shell.
    double startHideTimer = -1;
    /// Seconds until it comes out again; counts down only while hidden and above 0.
    double hideTimer = -1;
    /// Health level whose downward crossing makes it withdraw.
    double hideDamageThreshold = 0.7;

    void update(double elapsed) override;
    /// The base reset, then a new `startHideTimer` (1..5 s) and a new threshold (0.3..0.7), in this order.
    void reset(double x, double y) override;
    /// Ignored while hidden; withdraws when the health crosses the threshold from strictly above.
    void hurt(double damage) override;
    /// Walks only while out of its shell.
    void updateMovement(double elapsed) override;

    /// Plays "hide", stops and stays hidden for 1..3 s.
    void hide();
    /// Plays "reveal" and draws the next walk of 1..5 s; it stays hidden until the animation ends.
    void reveal();
};

} // namespace brakmor

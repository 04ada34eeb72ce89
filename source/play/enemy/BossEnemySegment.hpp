#pragma once

#include "play/enemy/AbstractEnemy.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace brakmor {

/// One segment of the centipede boss. The head wanders with a slowly changing turn and bounces inside the
/// left part of the playfield; every other segment crawls after the one in front of it. Segments share the
/// spawner's health: a hurt is only reported through `damageCallback`, so laser hits never kill them.
///
/// Rules chosen here:
/// - A segment holds the one it follows (`parent`) by std::shared_ptr; a head has none.
/// - `kill` is only the sprite's kill: no kill callback, no explosion (the spawner sheds segments).
/// - A changed heading plays the new direction's animation from the same position in its four frames,
///   so the crawl does not restart at every turn.
class BossEnemySegment : public AbstractEnemy {
public:
    using DamageCallback = std::function<void(double damage, BossEnemySegment& segment)>;

    static constexpr double SPEED = 64;
    static constexpr int FRAME_SIZE = 16;
    /// Animation names by direction index: west first, then clockwise through north.
    static const std::array<std::string, 8> HEAD_ANIMATION;
    static const std::array<std::string, 8> TAIL_ANIMATION;

    /// A head when `parent` is empty: it starts at 64 px/s, between 30° up and 30° down of rightwards.
    BossEnemySegment(std::shared_ptr<BossEnemySegment> parent, double x, double y,
                     DamageCallback damageCallback);

    std::shared_ptr<BossEnemySegment> parent;
    /// The head's turning rate in radians per second.
    double dirChange = 0;
    /// Seconds until the head picks a new turning rate.
    double dirChangeTimer = 0;
    DamageCallback damageCallback;

    void update(double elapsed) override;
    /// Reports the damage; the segment's own health never falls.
    void hurt(double damage) override;
    void updateMovement(double elapsed) override;
    void kill() override;

    void updateHead(double elapsed);
    void updateTail();

    /// Direction index (into the animation tables) of a heading in degrees, 0 east, positive downward.
    static int directionIndex(double degrees);

private:
    engine::Point centre() const { return {x + origin.x, y + origin.y}; }
};

} // namespace brakmor

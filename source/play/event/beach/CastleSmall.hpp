#pragma once

#include "play/AbstractShield.hpp"

namespace brakmor {

/// A sand castle of one 16-pixel tile: the beach event's defence in place of a shield cell. Frame 0 of its
/// image shows it intact, frame 1 damaged; since every hurt leaves at most 1 health, it looks damaged from
/// its first hit on. A revived castle is whole again (health 1, frame 0).
class CastleSmall : public AbstractShield {
public:
    static constexpr const char* IMAGE = "beach:assets/bundle/beach/castle_small.png";
    static constexpr int SIZE = 16;

    /// Needs the host's asset registry with the beach library loaded.
    explicit CastleSmall(double x = 0, double y = 0);

    void revive() override;
    /// The shield's hurt; then the damaged frame once health is at most 1.
    void hurt(double damage) override;
};

} // namespace brakmor

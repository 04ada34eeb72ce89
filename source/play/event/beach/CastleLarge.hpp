#pragma once

#include "engine/Group.hpp"
#include "play/AbstractShield.hpp"

#include <memory>

namespace brakmor {

/// A sand castle of 2 × 2 tiles. It starts and revives with health 2, but the shield's cap at 1 after
/// every hurt makes that extra health soften only its first hit. Frame 1 (damaged) shows once health is at
/// most 0.5. When it dies it breaks into four small castles covering its square, recycled from its group
/// (dead small castles first, in group order) and placed top-left, top-right, bottom-left, bottom-right.
///
/// Rules chosen here:
/// - The group is held weakly (the group holds the castle); once the group is gone the castle breaks into
///   nothing.
/// - Killing a castle that is already dead breaks nothing: only a living castle that dies breaks.
class CastleLarge : public AbstractShield {
public:
    using ShieldGroup = engine::Group<AbstractShield>;

    static constexpr const char* IMAGE = "beach:assets/bundle/beach/castle_large.png";
    static constexpr int SIZE = 32;
    /// Health after construction and revive.
    static constexpr double FULL_HEALTH = 2.0;

    /// `group` is the play screen's shield group, where the small castles of a break go. Needs the host's
    /// asset registry with the beach library loaded.
    explicit CastleLarge(const std::shared_ptr<ShieldGroup>& group, double x = 0, double y = 0);

    /// Where the small castles of a break go.
    std::weak_ptr<ShieldGroup> group;

    void kill() override;
    void revive() override;
    /// The shield's hurt; then the damaged frame once health is at most 0.5.
    void hurt(double damage) override;
};

} // namespace brakmor

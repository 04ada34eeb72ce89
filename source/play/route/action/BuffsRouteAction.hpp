#pragma once

#include "play/Buffs.hpp"
#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

/// The most common route action: a delta buff set that `apply` adds to the run's buffs. Used with every
/// type: stat changes (BUFF, DEBUFF), the neutral points bonus (NONE) and the dead end (PORTAL).
class BuffsRouteAction : public AbstractRouteAction {
public:
    BuffsRouteAction(RouteActionType type, Buffs buffs) : AbstractRouteAction(type), buffs(buffs) {}

    /// Added to the run's buffs, field by field.
    const Buffs buffs;

    /// One line per non-zero modifier of `buffs`.
    std::string description() const override;
    void apply(const RouteContext& context) override;
};

} // namespace brakmor

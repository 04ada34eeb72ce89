#pragma once

#include "play/Buffs.hpp"
#include "play/RouteContext.hpp"
#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

/// Kills `qty` living shield cells picked at random (all that live when fewer do). A DEBUFF; `qty` is
/// fixed when the option is rolled.
class DestroyDefenceRouteAction : public AbstractRouteAction {
public:
    /// `qty` = floor(living cells now · fraction + 0.5); points bonus fraction · 1.2.
    DestroyDefenceRouteAction(double fraction, const RouteContext::ShieldGroup& shieldGroup);

    const int qty;
    const Buffs pointsBuff;

    std::string description() const override;
    void apply(const RouteContext& context) override;
};

} // namespace brakmor

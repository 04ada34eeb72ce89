#pragma once

#include "play/Buffs.hpp"
#include "play/RouteContext.hpp"
#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

/// Revives `qty` dead shield cells picked at random (with full health). A BUFF; `qty` is fixed when the
/// option is rolled.
class RestoreDefenceRouteAction : public AbstractRouteAction {
public:
    /// `qty` = floor(dead cells now · fraction + 0.5); points bonus fraction · −0.8.
    RestoreDefenceRouteAction(double fraction, const RouteContext::ShieldGroup& shieldGroup);

    const int qty;
    const Buffs pointsBuff;

    std::string description() const override;
    void apply(const RouteContext& context) override;
};

} // namespace brakmor

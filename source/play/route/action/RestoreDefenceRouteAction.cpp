#include "play/route/action/RestoreDefenceRouteAction.hpp"

#include "play/route/action/ShuffledShields.hpp"

#include <algorithm>

namespace brakmor {

RestoreDefenceRouteAction::RestoreDefenceRouteAction(double fraction,
                                                     const RouteContext::ShieldGroup& shieldGroup)
    : AbstractRouteAction(RouteActionType::BUFF), qty(shieldQuantity(shieldGroup.countDead(), fraction)),
      pointsBuff(Buffs().withPointsBonus(fraction * -0.8)) {}

std::string RestoreDefenceRouteAction::description() const {
    return uiText("$RESTORE_DEFENCE", qty) + "\n" + pointsBuff.describe();
}

void RestoreDefenceRouteAction::apply(const RouteContext& context) {
    if (context.shieldGroup) {
        auto cells = shuffledShields(*context.shieldGroup, ShieldPick::Dead);
        const std::size_t n = std::min(cells.size(), static_cast<std::size_t>(qty));
        for (std::size_t i = 0; i < n; ++i)
            cells[i]->revive();
    }
    if (context.buffs)
        context.buffs->add(pointsBuff);
}

} // namespace brakmor

/*
 * Revives a rolled number of random dead shield cells and adds a negative points bonus. The count
 * comes from the dead cells at construction. If fewer are dead when it is applied, every dead cell
 * is revived.
 */
#include "play/route/action/RestoreDefenceRouteAction.hpp"

#include "play/route/action/ShuffledShields.hpp"

namespace brakmor {

// Example: 7 dead cells and fraction 0.5 give qty floor(3.5 + 0.5) = 4 and a bonus of −0.4.
RestoreDefenceRouteAction::RestoreDefenceRouteAction(double fraction,
                                                     const RouteContext::ShieldGroup& shieldGroup)
    : AbstractRouteAction(RouteActionType::BUFF), qty(shieldQuantity(shieldGroup.countDead(), fraction)),
      pointsBuff(Buffs().withPointsBonus(fraction * -0.8)) {}

std::string RestoreDefenceRouteAction::description() const {
    return uiText("$RESTORE_DEFENCE", qty) + "\n" + pointsBuff.describe();
}

void RestoreDefenceRouteAction::apply(const RouteContext& context) {
    if (context.shieldGroup)
        for (const auto& cell : pickShields(*context.shieldGroup, ShieldPick::Dead, qty))
            cell->revive();
    if (context.buffs)
        context.buffs->add(pointsBuff);
}

} // namespace brakmor

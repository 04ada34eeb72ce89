/*
 * Kills a rolled number of random living shield cells and adds a positive points bonus. The count
 * comes from the living cells at construction. If fewer live when it is applied, every living cell
 * dies.
 */
#include "play/route/action/DestroyDefenceRouteAction.hpp"

#include "play/route/action/ShuffledShields.hpp"

namespace brakmor {

// Example: 10 living cells and fraction 0.25 give qty floor(2.5 + 0.5) = 3 and a bonus of 0.3.
DestroyDefenceRouteAction::DestroyDefenceRouteAction(double fraction,
                                                     const RouteContext::ShieldGroup& shieldGroup)
    : AbstractRouteAction(RouteActionType::DEBUFF), qty(shieldQuantity(shieldGroup.countLiving(), fraction)),
      pointsBuff(Buffs().withPointsBonus(fraction * 1.2)) {}

std::string DestroyDefenceRouteAction::description() const {
    return uiText("$DESTROY_DEFENCE", qty) + "\n" + pointsBuff.describe();
}

void DestroyDefenceRouteAction::apply(const RouteContext& context) {
    if (context.shieldGroup)
        for (const auto& cell : pickShields(*context.shieldGroup, ShieldPick::Living, qty))
            cell->kill();
    if (context.buffs)
        context.buffs->add(pointsBuff);
}

} // namespace brakmor

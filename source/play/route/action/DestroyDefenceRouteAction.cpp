#include "play/route/action/DestroyDefenceRouteAction.hpp"

#include "play/route/action/ShuffledShields.hpp"

#include <algorithm>

namespace brakmor {

DestroyDefenceRouteAction::DestroyDefenceRouteAction(double fraction,
                                                     const RouteContext::ShieldGroup& shieldGroup)
    : AbstractRouteAction(RouteActionType::DEBUFF), qty(shieldQuantity(shieldGroup.countLiving(), fraction)),
      pointsBuff(Buffs().withPointsBonus(fraction * 1.2)) {}

std::string DestroyDefenceRouteAction::description() const {
    return uiText("$DESTROY_DEFENCE", qty) + "\n" + pointsBuff.describe();
}

void DestroyDefenceRouteAction::apply(const RouteContext& context) {
    if (context.shieldGroup) {
        auto cells = shuffledShields(*context.shieldGroup, ShieldPick::Living);
        const std::size_t n = std::min(cells.size(), static_cast<std::size_t>(qty));
        for (std::size_t i = 0; i < n; ++i)
            cells[i]->kill();
    }
    if (context.buffs)
        context.buffs->add(pointsBuff);
}

} // namespace brakmor

/*
 * Changes the health of every living shield cell by a fixed fraction, then adds a points bonus
 * whose sign opposes that change. The action's type and its bonus both follow the sign of
 * `percent`.
 */
#include "play/route/action/DefenceHealthRouteAction.hpp"

#include "engine/data/Record.hpp"

#include <cmath>

namespace brakmor {

// Example: percent 0.2 gives a bonus of −0.12, and −0.2 gives +0.34. A percent of exactly 0 falls
// on the DEBUFF side.
DefenceHealthRouteAction::DefenceHealthRouteAction(double percent)
    : AbstractRouteAction(percent > 0 ? RouteActionType::BUFF : RouteActionType::DEBUFF), percent(percent),
      pointsBuff(Buffs().withPointsBonus(percent > 0 ? percent * -0.6 : percent * -1.7)) {}

std::string DefenceHealthRouteAction::description() const {
    // Rounds half up to a whole percent: 0.125 gives floor(13.0) = 13, and −0.125 gives
    // floor(−12.0) = −12.
    const auto whole = engine::data::toInt(std::floor(percent * 100 + 0.5));
    return uiText(percent > 0 ? "$HEAL_DEFENCE" : "$DAMAGE_DEFENCE", whole) + "\n" + pointsBuff.describe();
}

void DefenceHealthRouteAction::apply(const RouteContext& context) {
    if (context.shieldGroup)
        context.shieldGroup->forEachAlive([&](const auto& shield) { applyHealth(*shield); });
    if (context.buffs)
        context.buffs->add(pointsBuff);
}

void DefenceHealthRouteAction::applyHealth(AbstractShield& shield) const {
    // `hurt` takes damage, so the sign is flipped: a positive percent becomes negative damage,
    // which heals.
    shield.hurt(-percent);
}

} // namespace brakmor

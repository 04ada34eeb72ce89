/*
 * Adds an AI turret near the right edge and a points bonus taken from the roll's strength. `apply`
 * acts only on the parts of the context that are present.
 */
#include "play/route/action/AiTurretRouteAction.hpp"

#include "engine/Globals.hpp"
#include "play/AiTurret.hpp"

namespace brakmor {

// Example: n = 0 gives 1 · 0.4 − 0.5 = −0.1; n = 0.5 gives −0.3; n = 1 gives −0.5.
AiTurretRouteAction::AiTurretRouteAction(double n)
    : AbstractRouteAction(RouteActionType::BUFF), pointsBuff(Buffs().withPointsBonus((1 - n) * 0.4 - 0.5)) {}

std::string AiTurretRouteAction::description() const {
    return uiText("$ADD_AI_TURRET") + "\n" + pointsBuff.describe();
}

void AiTurretRouteAction::apply(const RouteContext& context) {
    if (context.aiTurretGroup) {
        const engine::Globals& g = engine::G();
        const double x = g.width() - 25.0;
        // The living count is read before the new turret is added. With none alive the turret goes
        // to a quarter of the height; otherwise it goes to three quarters.
        const double y = g.height() * (context.aiTurretGroup->countLiving() > 0 ? 0.75 : 0.25);
        context.aiTurretGroup->add(std::make_shared<AiTurret>(x, y, context.enemyGroup));
    }
    if (context.buffs)
        context.buffs->add(pointsBuff);
}

} // namespace brakmor

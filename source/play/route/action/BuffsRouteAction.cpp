/*
 * Passes a fixed delta buff set through to the run's buffs and describes it. Nothing is added when
 * the context has no buffs.
 */
#include "play/route/action/BuffsRouteAction.hpp"

namespace brakmor {

std::string BuffsRouteAction::description() const {
    return buffs.describe();
}

void BuffsRouteAction::apply(const RouteContext& context) {
    if (context.buffs)
        context.buffs->add(buffs);
}

} // namespace brakmor

#pragma once

#include "engine/Object.hpp"
#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

/// Swaps the places of the shield cells at random (living and dead alike); the group's order stays. A
/// neutral action without points bonus.
class ShuffleDefencesAction : public AbstractRouteAction {
public:
    ShuffleDefencesAction() : AbstractRouteAction(RouteActionType::NONE) {}

    std::string description() const override;
    /// s = the cells shuffled; for i from 0 to n − 2, swaps the places of s[i] and the group's i-th cell.
    void apply(const RouteContext& context) override;
    /// Exchanges the positions of `a` and `b`.
    static void swapPosition(engine::Object& a, engine::Object& b);
};

} // namespace brakmor

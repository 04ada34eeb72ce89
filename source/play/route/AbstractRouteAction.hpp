#pragma once

#include "play/RouteContext.hpp"
#include "play/route/RouteActionType.hpp"

#include <string>

namespace brakmor {

/// What happens to the run when the player picks a route cell. Actions are shared between the route map's
/// cells and its overlays (hold them by shared_ptr); `apply` runs once, when the choice is final, and changes
/// the run only through the route context.
class AbstractRouteAction {
public:
    virtual ~AbstractRouteAction() = default;
    AbstractRouteAction(const AbstractRouteAction&) = delete;
    AbstractRouteAction& operator=(const AbstractRouteAction&) = delete;

    /// The action's kind; never changes.
    const RouteActionType type;

    /// The explanation shown under the title.
    virtual std::string description() const { return {}; }
    /// Performs the action on the run.
    virtual void apply(const RouteContext& context) { (void)context; }

protected:
    explicit AbstractRouteAction(RouteActionType type) : type(type) {}
};

} // namespace brakmor

#pragma once

#include "play/RouteContext.hpp"
#include "play/route/RouteActionType.hpp"

#include <string>
#include <string_view>

namespace brakmor {

/// What happens to the run when the player picks a route cell. Actions are shared between the route map's
/// cells, the route overlays and the portal action (hold them by shared_ptr); `apply` runs at most once,
/// when the choice is final, and changes the run only through the route context. Texts come from the
/// framework's catalogue in the context "ui" (the key itself without one).
class AbstractRouteAction {
public:
    virtual ~AbstractRouteAction() = default;
    AbstractRouteAction(const AbstractRouteAction&) = delete;
    AbstractRouteAction& operator=(const AbstractRouteAction&) = delete;

    /// The action's kind; never changes.
    const RouteActionType type;

    /// The button label of the kind: "+", "-", "=" or "?".
    std::string symbol() const;
    /// The text of "$EASY", "$HARD", "$NEUTRAL" or "$DEAD_END".
    std::string title() const;

    /// The explanation shown under the title (tooltip and confirmation).
    virtual std::string description() const { return {}; }
    /// Performs the action on the run.
    virtual void apply(const RouteContext& context) { (void)context; }

    /// The text of `key` in the context "ui"; the key itself when there is none.
    static std::string uiText(std::string_view key);
    /// The same with "<x>" replaced by `x` in decimal.
    static std::string uiText(std::string_view key, long long x);

protected:
    explicit AbstractRouteAction(RouteActionType type) : type(type) {}
};

} // namespace brakmor

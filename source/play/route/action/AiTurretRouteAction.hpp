#pragma once

#include "play/Buffs.hpp"
#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

/// Adds an AI turret beside the main turret: the first above it, later ones below it. A BUFF whose
/// points bonus shrinks the run's points more as the turret gets stronger.
class AiTurretRouteAction : public AbstractRouteAction {
public:
    /// `n`: the roll's strength, 0 to 1; the points bonus is (1 − n) · 0.4 − 0.5.
    explicit AiTurretRouteAction(double n);

    const Buffs pointsBuff;

    std::string description() const override;
    /// A new AiTurret at (width − 25, height · 0.25), or at height · 0.75 while another one lives, then
    /// the points bonus.
    void apply(const RouteContext& context) override;
};

} // namespace brakmor

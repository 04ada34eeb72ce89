#pragma once

#include "play/AbstractShield.hpp"
#include "play/Buffs.hpp"
#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

/// Heals (percent > 0: a BUFF) or damages (a DEBUFF) every living shield cell by `percent` of its health,
/// under the cells' own rules (capped at 1, deaf while immune, killed at 0).
class DefenceHealthRouteAction : public AbstractRouteAction {
public:
    /// Points bonus: percent · −0.6 when healing, else percent · −1.7.
    explicit DefenceHealthRouteAction(double percent);

    /// Health change per cell; positive heals.
    const double percent;
    const Buffs pointsBuff;

    std::string description() const override;
    void apply(const RouteContext& context) override;
    /// `hurt` with −percent.
    void applyHealth(AbstractShield& shield) const;
};

} // namespace brakmor

#pragma once

#include "engine/Group.hpp"
#include "play/AbstractShield.hpp"
#include "play/AiTurret.hpp"
#include "play/Buffs.hpp"
#include "play/enemy/AbstractEnemy.hpp"

#include <memory>

namespace brakmor {

class ChoiceGrid;

/// What the route choice and every route action reach of the run. A new one is made each time one is handed
/// out; it holds the run's own objects, so changes made through it change the run.
struct RouteContext {
    using ShieldGroup = engine::Group<AbstractShield>;
    using AiTurretGroup = engine::Group<AiTurret>;

    /// The run's buff set.
    std::shared_ptr<Buffs> buffs;
    /// The defences.
    std::shared_ptr<ShieldGroup> shieldGroup;
    std::shared_ptr<AiTurretGroup> aiTurretGroup;
    /// The run's route map.
    std::shared_ptr<ChoiceGrid> grid;
    /// Every living and dead enemy of the screen.
    std::shared_ptr<engine::Group<AbstractEnemy>> enemyGroup;
};

} // namespace brakmor

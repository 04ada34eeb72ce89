#pragma once

#include "play/AbstractPlayState.hpp"

#include <memory>

namespace brakmor {

class ChoiceGrid;

/// What the route choice and every route action reach of the run. A new one is made each time one is handed
/// out; it holds the run's own objects, so changes made through it change the run.
struct RouteContext {
    using ShieldGroup = AbstractPlayState::ShieldGroup;
    using AiTurretGroup = AbstractPlayState::AiTurretGroup;

    /// The run's buff set.
    std::shared_ptr<Buffs> buffs;
    /// The defences.
    std::shared_ptr<AbstractPlayState::ShieldGroup> shieldGroup;
    std::shared_ptr<AbstractPlayState::AiTurretGroup> aiTurretGroup;
    /// The run's route map.
    std::shared_ptr<ChoiceGrid> grid;
    /// Every living and dead enemy of the screen.
    std::shared_ptr<engine::Group<AbstractEnemy>> enemyGroup;
};

} // namespace brakmor

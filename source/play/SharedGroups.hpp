#pragma once

#include "play/Explosion.hpp"
#include "play/enemy/AbstractEnemy.hpp"

#include "engine/Group.hpp"

#include <memory>

namespace brakmor {

/// The groups a play screen shares with its spawners: every enemy (living and dead) and every explosion,
/// both recycled by class. Built once by the play screen and handed to the spawner on every frame step.
struct SharedGroups {
    std::shared_ptr<engine::Group<AbstractEnemy>> enemy;
    std::shared_ptr<engine::Group<Explosion>> explosion;
};

} // namespace brakmor

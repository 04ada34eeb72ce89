#pragma once

#include "engine/Group.hpp"
#include "engine/Screen.hpp"
#include "engine/Sprite.hpp"
#include "play/AbstractEnemySpawner.hpp"
#include "play/AbstractShield.hpp"
#include "play/Ray.hpp"
#include "play/SharedGroups.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace shot {

/// One stage file run by its stage spawner in front of a wall of defence cells, over the dark region's
/// backdrop. Once enemies are a little way in, a turret burns the one nearest the wall, resting to recharge
/// as a careful player would, so waves that wait for kills come in; its beam and power follow the play
/// screen's numbers.
class StageScreen : public engine::Screen {
public:
    using SpawnerFactory = std::function<std::shared_ptr<brakmor::AbstractEnemySpawner>()>;

    /// The stage file `stage` over the dark backdrop.
    explicit StageScreen(int stage);
    /// The spawner that `makeSpawner` builds (at create) over the backdrop image `backdrop`.
    StageScreen(std::string backdrop, SpawnerFactory makeSpawner)
        : backdrop_(std::move(backdrop)), makeSpawner_(std::move(makeSpawner)) {}

    void create() override;
    void update(double elapsed) override;

private:
    /// The living enemy nearest the wall among those that have walked in far enough, or nullptr.
    brakmor::AbstractEnemy* target() const;

    std::string backdrop_;
    SpawnerFactory makeSpawner_;
    brakmor::SharedGroups groups_;
    std::shared_ptr<engine::Group<brakmor::AbstractShield>> shields_;
    std::shared_ptr<engine::Sprite> beam_;
    std::shared_ptr<engine::Sprite> turret_;
    std::shared_ptr<brakmor::AbstractEnemySpawner> spawner_;
    brakmor::Ray ray_;
    double power_ = 1;
    bool resting_ = false;
};

} // namespace shot

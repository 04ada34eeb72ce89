#pragma once

#include "play/AbstractEnemySpawner.hpp"

#include <memory>

namespace brakmor {

/// Runs the endless dead-end stage: a giant spider that takes no damage walks in from the left while waves
/// of 20 spiders come in two lanes, above and below it, each once half of the previous wave has died.
/// Never complete: the stage ends only when an enemy reaches the defences' far side.
class DeadEndEnemySpawner : public AbstractEnemySpawner {
public:
    static constexpr double GIANT_SIZE = 128;

    DeadEndEnemySpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs);

    bool bossSpawned = false;
    /// Height of each spider lane as a share of the usable height; set by the first update.
    double laneWidth = 0;

    void update(double elapsed, const SharedGroups& groups) override;

    /// The wave of spiders for wave `id`: even ids in the upper lane, odd ids in the lower one.
    WaveDefinition laneWave(int id) const;
};

} // namespace brakmor

/*
 * Runs the endless dead-end stage. The first update adds the giant and fixes the lane width from
 * the screen height. Each update that finds the current wave spent starts the next wave,
 * alternating between the upper lane and the lower lane.
 */
#include "play/DeadEndEnemySpawner.hpp"

#include "play/enemy/GiantBossEnemy.hpp"

#include "engine/Globals.hpp"

#include <stdexcept>
#include <utility>

namespace brakmor {

DeadEndEnemySpawner::DeadEndEnemySpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs)
    : AbstractEnemySpawner(std::move(scoreCallback), std::move(buffs)) {}

WaveDefinition DeadEndEnemySpawner::laneWave(int id) const {
    return {{"width", laneWidth},
            {"qty", 20},
            {"density", 0.5},
            {"type", "medium"},
            {"shift", id % 2 == 0 ? 0.0 : 1 - laneWidth},
            {"complete", 0.5}};
}

void DeadEndEnemySpawner::update(double, const SharedGroups& groups) {
    if (!bossSpawned) {
        if (!groups.enemy)
            throw std::invalid_argument("The dead-end stage needs the enemy group");
        const double height = engine::G().height();
        // The giant starts fully off the left edge, centred vertically.
        groups.enemy->add(std::make_shared<GiantBossEnemy>(-GIANT_SIZE, height * 0.5 - GIANT_SIZE * 0.5));
        bossSpawned = true;
        // The two lanes fill the height the giant leaves free. On a 600 px screen the width is 0.5
        // - 128/600 × 0.5 ≈ 0.393, and the lower lane is shifted by 1 - 0.393.
        laneWidth = 0.5 - (GIANT_SIZE / height) * 0.5;
    }
    if (waveKillCounter <= 0) {
        ++waveId;
        spawnWave(groups, laneWave(waveId));
    }
}

} // namespace brakmor

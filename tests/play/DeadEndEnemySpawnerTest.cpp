/*
 * Checks the dead-end stage, whose first update places one giant and a first wave of 20 spiders in
 * a lane above it. The second wave comes in a lane below, and each wave waits for half of the one
 * before it to die. Only spiders count in alive and in the kill counter, and enemyQty scales every
 * wave. Every random draw is scripted to 0, so spiders start at the top left of their cells.
 */
#include "play/DeadEndEnemySpawner.hpp"
#include "play/enemy/GiantBossEnemy.hpp"

#include "SpawnerFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using brakmor::AbstractEnemy;
using brakmor::DeadEndEnemySpawner;
using brakmor::GiantBossEnemy;

namespace {

class DeadEndTest : public playtest::SpawnerTest {
protected:
    DeadEndTest() { scriptAll(0); } // every spider at the top left of its cell

    std::shared_ptr<DeadEndEnemySpawner> make() {
        return std::make_shared<DeadEndEnemySpawner>(recordScores(), buffs);
    }
    // One update of a 60 Hz frame.
    void step(DeadEndEnemySpawner& spawner) { spawner.update(1.0 / 60, groups); }

    // The living spiders of one wave: every enemy but the giant whose waveId matches.
    std::vector<std::shared_ptr<AbstractEnemy>> spiders(int wave) const {
        std::vector<std::shared_ptr<AbstractEnemy>> out;
        for (const auto& enemy : living())
            if (!dynamic_cast<GiantBossEnemy*>(enemy.get()) && enemy->waveId == wave)
                out.push_back(enemy);
        return out;
    }
    void kill(int wave, std::size_t n) {
        const auto enemies = spiders(wave);
        ASSERT_GE(enemies.size(), n);
        for (std::size_t i = 0; i < n; ++i)
            enemies[i]->kill();
    }
    static double top(const std::vector<std::shared_ptr<AbstractEnemy>>& enemies) {
        double y = 1e9;
        for (const auto& enemy : enemies)
            y = std::min(y, enemy->y);
        return y;
    }
};

} // namespace

TEST_F(DeadEndTest, TheGiantAndTheFirstWaveComeInTheFirstStep) {
    auto spawner = make();
    step(*spawner);
    std::vector<std::shared_ptr<AbstractEnemy>> giants;
    for (const auto& enemy : living())
        if (dynamic_cast<GiantBossEnemy*>(enemy.get()))
            giants.push_back(enemy);
    ASSERT_EQ(giants.size(), 1u);
    // The giant starts left of the field, and the lanes leave y 176 to 304 free for it.
    EXPECT_DOUBLE_EQ(giants[0]->x, -128);
    EXPECT_DOUBLE_EQ(giants[0]->y, 176);
    EXPECT_TRUE(spawner->bossSpawned);
    EXPECT_EQ(spawner->waveId, 0);
    EXPECT_EQ(spiders(0).size(), 20u);
    EXPECT_EQ(spawner->alive, 20) << "the giant is no part of the count";

    step(*spawner);
    // A second update adds no giant: 20 spiders and one giant.
    EXPECT_EQ(living().size(), 21u) << "one giant only";
    EXPECT_FALSE(spawner->isComplete());
}

TEST_F(DeadEndTest, LanesLieAboveAndBelowTheGiant) {
    auto spawner = make();
    step(*spawner);
    // Trace: 0.5 − (128/480) × 0.5 ≈ 0.367 for the lane width, and the second lane's shift is 1 −
    // 0.367 ≈ 0.633.
    EXPECT_NEAR(spawner->laneWidth, 0.5 - (128.0 / 480) * 0.5, 1e-12);
    EXPECT_NEAR(spawner->laneWave(1)["shift"].get<double>(), 1 - spawner->laneWidth, 1e-12);

    const auto upper = spiders(0);
    EXPECT_NEAR(top(upper), 44.27, 0.005);
    // Spiders are 32 px tall, so each bottom edge must stay at or above the giant's top at 176.
    for (const auto& spider : upper)
        EXPECT_LE(spider->y + 32, 176) << "above the giant";

    // Half the first wave dying starts the second wave, in the lower lane.
    kill(0, 10);
    step(*spawner);
    const auto lower = spiders(1);
    ASSERT_EQ(lower.size(), 20u);
    EXPECT_NEAR(top(lower), 307.73, 0.005);
    for (const auto& spider : lower)
        EXPECT_GE(spider->y, 304) << "below the giant";
}

TEST_F(DeadEndTest, TheNextWaveWaitsForHalfOfTheCurrentOne) {
    auto spawner = make();
    step(*spawner);
    // Nine of twenty is short of half, so only the tenth death starts wave 1.
    kill(0, 9);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 0);
    kill(0, 1);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1);

    // Spiders left from the first wave do not bring the third closer.
    kill(0, 10);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1);
    // The counter belongs to wave 1, so it stays at 10, half of its 20, while the rest of wave 0
    // dies; every death still scores.
    EXPECT_EQ(spawner->waveKillCounter, 10);
    EXPECT_EQ(scores.size(), 20u);
}

TEST_F(DeadEndTest, AQuantityFactorOfTwoDoublesEveryWave) {
    buffs->enemyQty = 2;
    auto spawner = make();
    step(*spawner);
    EXPECT_EQ(spiders(0).size(), 40u);
    // With forty placed, the next wave waits for 20 deaths.
    EXPECT_EQ(spawner->waveKillCounter, 20);
    kill(0, 19);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 0);
    kill(0, 1);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1);
    EXPECT_EQ(spiders(1).size(), 40u);
}

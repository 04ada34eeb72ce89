#include "play/AbstractEnemySpawner.hpp"

#include "play/WavePlan.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include "SpawnerFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

using brakmor::AbstractEnemy;
using brakmor::AbstractEnemySpawner;
using brakmor::WaveDefinition;

namespace {

class WaveTest : public playtest::SpawnerTest {
protected:
    std::shared_ptr<AbstractEnemySpawner> spawner =
        std::make_shared<AbstractEnemySpawner>(recordScores(), buffs);
};

WaveDefinition wave(const WaveDefinition& qty, const char* type, double density = 0.5) {
    return {{"qty", qty}, {"type", type}, {"density", density}};
}

/// Enemies per column, keyed by the left edge of the column's x range (column k: −(k + 1) × cell).
std::map<int, int> perColumn(const std::vector<std::shared_ptr<AbstractEnemy>>& enemies, double cell) {
    std::map<int, int> counts;
    for (const auto& enemy : enemies)
        ++counts[static_cast<int>(std::floor(enemy->x / cell))];
    return counts;
}

} // namespace

TEST_F(WaveTest, CountIsQtyTimesTheQuantityFactorRounded) {
    struct Case {
        WaveDefinition qty;
        double factor;
        int count;
    };
    const Case cases[] = {
        {10, 1.25, 13}, {10, 1.04, 10}, {2.5, 1, 3}, {3, 2, 6}, {true, 1, 1}, {"5", 1, 0}, {nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty.dump() + " x " + std::to_string(c.factor));
        buffs->enemyQty = c.factor;
        const int before = spawner->alive;
        const std::size_t placed = living().size();
        spawner->spawnWave(groups, wave(c.qty, "small"));
        EXPECT_EQ(living().size() - placed, static_cast<std::size_t>(c.count));
        EXPECT_EQ(spawner->alive - before, c.count);
    }
}

TEST_F(WaveTest, TenWaspsFillOneColumnBelowARandomTop) {
    // Cell 32, band 320 < 416: one column of 10 slots; top = float(0, 96) + 32. Script: top 0.5, the
    // shuffle's nine draws 0 (slots stay 0..9, taken from the back), then x and y 0.5 each.
    random->push(0.5);
    for (int i = 0; i < 9; ++i)
        random->push(0);
    scriptAll(0.5, 20);
    spawner->spawnWave(groups, wave(10, "small"));

    EXPECT_EQ(random->draws(), 30u) << "top, shuffle, then x and y per enemy";
    const auto enemies = living();
    ASSERT_EQ(enemies.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const int slot = 9 - k;
        EXPECT_DOUBLE_EQ(enemies[k]->x, -24) << "the middle of -32 .. -16";
        EXPECT_DOUBLE_EQ(enemies[k]->y, 80 + slot * 32 + 8) << "top 48 + 32, middle of the slot's cell";
    }
}

TEST_F(WaveTest, TopOfABandNarrowerThanTheUsableHeightLiesBetween32And128) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        random->seed(seed);
        killAll();
        spawner->spawnWave(groups, wave(10, "small"));
        double top = 1e9;
        std::set<long> rows;
        for (const auto& enemy : living()) {
            EXPECT_GE(enemy->x, -32);
            EXPECT_LE(enemy->x, -16);
            top = std::min(top, enemy->y);
        }
        // The highest enemy sits in slot 0, at most 16 px below the formation's top.
        EXPECT_GE(top, 32);
        EXPECT_LE(top, 128 + 16);
        for (const auto& enemy : living())
            rows.insert(std::lround((enemy->y - top) / 32));
        EXPECT_EQ(rows.size(), 10u) << "one enemy per slot";
    }
}

TEST_F(WaveTest, TwentySpidersFillFourColumnsOfFiveFromTop80) {
    // Cell 64, total 1280 > 416: the band is 416, four columns of five, top 80 without a draw.
    scriptAll(0.5);
    spawner->spawnWave(groups, wave(20, "medium"));
    EXPECT_EQ(random->draws(), 4u + 3 * 4u + 40u) << "four shuffles of five and x, y per enemy: no top";

    const auto enemies = living();
    ASSERT_EQ(enemies.size(), 20u);
    EXPECT_EQ(perColumn(enemies, 64), (std::map<int, int>{{-4, 5}, {-3, 5}, {-2, 5}, {-1, 5}}));
    std::map<int, std::set<double>> ys;
    for (const auto& enemy : enemies) {
        const int column = static_cast<int>(std::floor(enemy->x / 64));
        EXPECT_DOUBLE_EQ(enemy->x, column * 64 + 16) << "middle of -(k + 1) * 64 .. -(k + 1) * 64 + 32";
        ys[column].insert(enemy->y);
    }
    for (const auto& [column, set] : ys)
        EXPECT_EQ(set, (std::set<double>{96, 160, 224, 288, 352})) << column;
}

TEST_F(WaveTest, LeftoverEnemiesOpenAFurtherColumn) {
    // Density 1: cell 16 = size, so x is exact. Band 100 < total 176: two columns, five per column.
    WaveDefinition eleven = wave(11, "small", 1);
    eleven["width"] = 100.0 / 416;
    spawner->spawnWave(groups, eleven);
    const auto enemies = living();
    ASSERT_EQ(enemies.size(), 11u);
    std::map<double, int> columns;
    for (const auto& enemy : enemies)
        ++columns[enemy->x];
    EXPECT_EQ(columns, (std::map<double, int>{{-48, 1}, {-32, 5}, {-16, 5}}));
}

TEST_F(WaveTest, WidthAndShiftPlaceTheBand) {
    // Band 0.25 × 416 = 104 from 0.5 × 416 = 208: four spiders of cell 64 make columns of 1, centred:
    // top = 208 + (104 − 64) / 2 + 32 = 260, and no draw for the top.
    WaveDefinition lane = wave(4, "medium");
    lane["width"] = 0.25;
    lane["shift"] = 0.5;
    scriptAll(0.5);
    spawner->spawnWave(groups, lane);
    EXPECT_EQ(random->draws(), 8u) << "x and y per enemy only";
    for (const auto& enemy : living())
        EXPECT_DOUBLE_EQ(enemy->y, 260 + 16);
    EXPECT_EQ(perColumn(living(), 64).size(), 4u);

    // Null counts as absent: the band is as tall as the wave needs.
    killAll();
    WaveDefinition nulls = wave(4, "medium");
    nulls["width"] = nullptr;
    nulls["shift"] = nullptr;
    spawner->spawnWave(groups, nulls);
    EXPECT_EQ(perColumn(living(), 64).size(), 1u);
}

TEST_F(WaveTest, CompleteSetsTheKillsTheNextWaveWaitsFor) {
    struct Case {
        WaveDefinition complete;
        int qty;
        int counter;
    };
    const Case cases[] = {
        {0.5, 20, 10},
        {0.5, 5, 3},
        {0, 8, 0},
        {1, 8, 8},
        {0.3, 7, 2},
        {true, 4, 4},
        {"all", 4, 0},
        // More than the whole wave cannot be killed: it counts as the whole wave; less than none as none.
        {1.5, 4, 4},
        {1e300, 4, 4},
        {-0.2, 4, 0},
        {-3e9, 4, 0},
        {-1e300, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete.dump() + " of " + std::to_string(c.qty));
        WaveDefinition w = wave(c.qty, "small");
        w["complete"] = c.complete;
        spawner->waveKillCounter = 99;
        spawner->spawnWave(groups, w);
        EXPECT_EQ(spawner->waveKillCounter, c.counter);
    }
}

TEST_F(WaveTest, OnlyDeathsOfTheCurrentWaveCountTowardItsCompletion) {
    WaveDefinition first = wave(4, "small");
    first["complete"] = 1;
    WaveDefinition second = wave(3, "medium");
    second["complete"] = 1;
    spawner->waveId = 0;
    spawner->spawnWave(groups, first);
    spawner->waveId = 1;
    spawner->spawnWave(groups, second);
    ASSERT_EQ(spawner->alive, 7);
    ASSERT_EQ(spawner->waveKillCounter, 3);

    auto ofKind = [&](const std::type_info& kind) {
        for (const auto& enemy : living()) {
            const AbstractEnemy& e = *enemy;
            if (typeid(e) == kind)
                return enemy;
        }
        return std::shared_ptr<AbstractEnemy>();
    };
    ofKind(typeid(brakmor::BasicEnemy))->kill();
    EXPECT_EQ(spawner->waveKillCounter, 3) << "an enemy of the earlier wave";
    EXPECT_EQ(spawner->alive, 6);
    ofKind(typeid(brakmor::MediumEnemy))->kill();
    EXPECT_EQ(spawner->waveKillCounter, 2);
    EXPECT_EQ(spawner->alive, 5);
    EXPECT_EQ(scores, (std::vector<int>{1, 2})) << "each death passes its score value on";
    EXPECT_EQ(groups.explosion->countLiving(), 2) << "each death leaves an explosion";

    // Walking off the right edge is a death like any other.
    auto walker = ofKind(typeid(brakmor::MediumEnemy));
    walker->x = engine::G().width() + 1;
    walker->update(1.0 / 60);
    EXPECT_EQ(spawner->waveKillCounter, 1);
    EXPECT_EQ(spawner->alive, 4);
}

TEST_F(WaveTest, AWaveWithNothingToPlacePlacesNothing) {
    struct Case {
        const char* why;
        WaveDefinition wave;
        double factor;
    };
    auto with = [](WaveDefinition w, const char* key, double value) {
        w[key] = value;
        return w;
    };
    const Case cases[] = {
        {"qty 0", wave(0, "small"), 1},
        {"qty below 0", wave(-3, "small"), 1},
        {"qty 0 in a band", with(wave(0, "small"), "width", 0.5), 1},
        {"qty below 0 in a band", with(wave(-3, "small"), "width", 0.5), 1},
        {"rounds to 0", wave(0.4, "small"), 1},
        {"factor 0", wave(10, "small"), 0},
        {"factor below 0", wave(10, "small"), -1},
        // Numbers too large to place anything anywhere.
        {"cell side beyond a double", wave(10, "small", 1e308), 1},
        {"band beyond a double", with(wave(10, "small"), "width", 1e308), 1},
        {"band below any double", with(wave(10, "small"), "width", -1e308), 1},
        {"band top beyond a double", with(wave(10, "small"), "shift", 1e308), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        buffs->enemyQty = c.factor;
        spawner->alive = 2;
        spawner->waveKillCounter = 5;
        const std::size_t drawsBefore = random->draws();
        WaveDefinition w = c.wave;
        w["complete"] = 1;
        spawner->spawnWave(groups, w);
        EXPECT_EQ(groups.enemy->length(), 0u);
        EXPECT_EQ(spawner->alive, 2);
        EXPECT_EQ(spawner->waveKillCounter, 0);
        EXPECT_EQ(random->draws(), drawsBefore);
    }
}

TEST_F(WaveTest, BandsOfNoHeightAndCellsOfNoSizeStillPlaceTheWholeWave) {
    // Four wasps (size 16); every draw 0.5, so each enemy lands in the middle of its x and y ranges.
    struct Case {
        const char* why;
        double density;
        std::optional<double> width, shift;
        std::size_t draws;
        std::multiset<std::pair<double, double>> placed;
    };
    const Case cases[] = {
        // Cell 32, band 0: columns without end, so one enemy per column; top 208 + (0 - 32) / 2 + 32.
        {"band 0: one row", 0.5, 0.0, {}, 1 + 8, {{-24, 232}, {-56, 232}, {-88, 232}, {-120, 232}}},
        // Band -208 from 104: ceil(128 / -208) is -0, one per column again; top 104 - 120 + 32.
        {"band below 0: one row", 0.5, -0.5, 0.25, 8, {{-24, 24}, {-56, 24}, {-88, 24}, {-120, 24}}},
        // Cell 0, band 0 (0 / 0 columns): one column of four slots, all at one place; top 208 + 32.
        {"cell 0", 1.5, {}, {}, 1 + 3 + 8, {{-8, 232}, {-8, 232}, {-8, 232}, {-8, 232}}},
        // Cell 0 in a band of 208 (4 / 0 per column): one column as well; top 104 + 104 + 32.
        {"cell 0 in a band", 1.5, 0.5, {}, 1 + 3 + 8, {{-8, 232}, {-8, 232}, {-8, 232}, {-8, 232}}},
        // Cell -16: total and band -64, one column of four; top 240 + 32, the slots stack upward from
        // 272 - 16, and x lies between 16 and -16.
        {"cell below 0", 2, {}, {}, 1 + 3 + 8, {{0, 208}, {0, 224}, {0, 240}, {0, 256}}},
        // Cell -16 in a band of 208: ceil(-64 / 208) is -0, one per column, the columns step rightward
        // into the field from its left edge; top 104 + 112 + 32.
        {"cell below 0 in a band", 2, 0.5, {}, 1 + 8, {{0, 232}, {16, 232}, {32, 232}, {48, 232}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        killAll();
        WaveDefinition w = wave(4, "small", c.density);
        if (c.width)
            w["width"] = *c.width;
        if (c.shift)
            w["shift"] = *c.shift;
        w["complete"] = 1;
        scriptAll(0.5, static_cast<int>(c.draws));
        const std::size_t before = random->draws();
        const int alive = spawner->alive;
        spawner->spawnWave(groups, w);
        EXPECT_EQ(random->draws() - before, c.draws);
        std::multiset<std::pair<double, double>> placed;
        for (const auto& enemy : living())
            placed.insert({enemy->x, enemy->y});
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(spawner->alive - alive, 4);
        EXPECT_EQ(spawner->waveKillCounter, 4);
    }
}

TEST_F(WaveTest, BadWavesAreRefusedBeforeAnythingIsPlaced) {
    try {
        spawner->spawnWave(groups, wave(0, "Small"));
        FAIL() << "an unknown id is refused even when the wave places nobody";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Unknown enemy type"), std::string::npos);
    }
    EXPECT_THROW(spawner->spawnWave(groups, WaveDefinition{{"qty", 3}}), std::invalid_argument);

    spawner->waveKillCounter = 4;
    EXPECT_THROW(spawner->spawnWave(groups, wave(AbstractEnemySpawner::MAX_WAVE_COUNT + 1, "small")),
                 std::runtime_error);
    EXPECT_EQ(groups.enemy->length(), 0u);
    EXPECT_EQ(spawner->alive, 0);
    EXPECT_EQ(spawner->waveKillCounter, 4);

    AbstractEnemySpawner unowned(nullptr, nullptr);
    EXPECT_THROW(unowned.spawnWave(groups, wave(1, "small")), std::logic_error);
}

TEST_F(WaveTest, OnlyTheRunsFactorLiftingAWaveAboveTheCapPlacesTheCapAndAnOverlargeQtyIsRefusedAtAnyFactor) {
    // A stage file is checked at a factor of 1: a wave that passed must start however the run's factor grows.
    constexpr int most = AbstractEnemySpawner::MAX_WAVE_COUNT;
    const struct {
        double qty;
        double factor;
        int count; // -1: refused
    } cases[] = {
        {6000, 2, most},  {most, 3.5, most}, {10000.4, 1, most}, {4000, 2, 8000},
        {3, 1e300, most}, {most + 1, 1, -1}, {20000, 0.25, -1}, // 5000 under the factor, but too many as the
                                                                // file has it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qty << " x " << c.factor);
        if (c.count < 0)
            EXPECT_THROW(brakmor::WavePlan::read(wave(c.qty, "small"), c.factor), std::runtime_error);
        else
            EXPECT_EQ(brakmor::WavePlan::read(wave(c.qty, "small"), c.factor).count, c.count);
    }

    // The spawner places what the plan says, and refuses what it refuses before placing anything.
    buffs->enemyQty = 0.25;
    EXPECT_THROW(spawner->spawnWave(groups, wave(20000, "small")), std::runtime_error);
    EXPECT_EQ(spawner->alive, 0);
    buffs->enemyQty = 2;
    spawner->spawnWave(groups, wave(6000, "small"));
    EXPECT_EQ(spawner->alive, most);
    EXPECT_EQ(living().size(), static_cast<std::size_t>(most));
}

TEST_F(WaveTest, DeadEnemiesAreRecycledByExactClass) {
    auto deadWasp = std::make_shared<brakmor::BasicEnemy>();
    auto deadSpider = std::make_shared<brakmor::MediumEnemy>();
    auto livingWasp = std::make_shared<brakmor::BasicEnemy>();
    for (const auto& enemy : {std::static_pointer_cast<AbstractEnemy>(deadWasp),
                              std::static_pointer_cast<AbstractEnemy>(deadSpider),
                              std::static_pointer_cast<AbstractEnemy>(livingWasp)})
        groups.enemy->add(enemy);
    deadWasp->Sprite::kill();
    deadSpider->Sprite::kill();
    deadWasp->heat = 1;

    spawner->spawnWave(groups, wave(2, "small"));
    EXPECT_EQ(groups.enemy->length(), 4u) << "one wasp reused, one made";
    EXPECT_TRUE(deadWasp->alive);
    EXPECT_EQ(deadWasp->heat, 0) << "fully re-initialised";
    EXPECT_DOUBLE_EQ(deadWasp->attackTimer, deadWasp->attackCooldown);
    EXPECT_LT(deadWasp->x, 0);
    EXPECT_FALSE(deadSpider->alive) << "a spider is no wasp";
}

TEST_F(WaveTest, ASpawnerLivesWhileItsEnemiesMayStillReport) {
    spawner->spawnWave(groups, wave(1, "small"));
    std::weak_ptr<AbstractEnemySpawner> weak = spawner;
    spawner.reset();
    ASSERT_FALSE(weak.expired());
    living().front()->kill();
    EXPECT_EQ(scores, (std::vector<int>{1}));
    EXPECT_EQ(weak.lock()->alive, 0);
}

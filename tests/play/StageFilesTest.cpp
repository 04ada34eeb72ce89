/*
 * Checks the 14 stage files of the normal run. Every wave must name a kind that the enemy library
 * knows, and its "complete" value must lie in 0..1. Each stage may bring in at most one new kind.
 * Spawning each wave at quantity factors 1, 2 and 3 must place the rounded count of enemies to the
 * left of the playfield and within its height. A second test reads every .json file in the game
 * folder through the parse used at start-up, and then runs the check functions for the normal
 * stages and the beach stages.
 */
#include "play/EnemySpawner.hpp"

#include "ManifestResources.hpp"
#include "play/PlayState.hpp"
#include "play/enemy/EnemyLibrary.hpp"
#include "play/event/beach/BeachPlayState.hpp"

#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/PackLibrary.hpp"
#include "engine/data/WholeFile.hpp"

#include "SpawnerFixture.hpp"
#include "support/GameFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

using brakmor::AbstractEnemySpawner;
using brakmor::EnemySpawner;

namespace {

// The fixture comes from SpawnerTest: a scripted random source, the shared enemy and explosion
// groups, a score recorder and neutral buffs.
class StageFilesTest : public playtest::SpawnerTest {};

// For example, stage 3 gives "assets/data/stage/stage_3.json".
std::string stageId(int number) {
    return "assets/data/stage/stage_" + std::to_string(number) + ".json";
}

} // namespace

TEST_F(StageFilesTest, EveryStageParsesAndPlacesKnownKindsInsideThePlayfield) {
    std::set<std::string> kindsSoFar;
    // Stages are visited in order, and kindsSoFar gathers kinds across them, so "fresh" means new
    // compared with all earlier stages.
    for (int number = 1; number <= 14; ++number) {
        SCOPED_TRACE(stageId(number));
        const auto stage = EnemySpawner::load(stageId(number), recordScores(), buffs);
        ASSERT_FALSE(stage->data.empty());

        std::set<std::string> kinds;
        for (const auto& wave : stage->data) {
            const auto& type = engine::data::field(wave, "type");
            ASSERT_TRUE(type.is_string()) << wave.dump();
            // Any throw here counts as a failure for this wave.
            EXPECT_NO_THROW(brakmor::EnemyLibrary::getEnemyData(nlohmann::json(type))) << wave.dump();
            kinds.insert(type.get<std::string>());
            const double complete = AbstractEnemySpawner::number(wave, "complete");
            EXPECT_GE(complete, 0) << wave.dump();
            EXPECT_LE(complete, 1) << wave.dump();
        }
        std::set<std::string> fresh;
        for (const auto& kind : kinds)
            if (!kindsSoFar.count(kind))
                fresh.insert(kind);
        // fresh holds the kinds in this stage that no earlier stage used.
        EXPECT_LE(fresh.size(), 1u) << "kinds are introduced one at a time";
        kindsSoFar.insert(kinds.begin(), kinds.end());

        // Every wave at the first three passes' quantity factors: the count it promises, left of the
        // playfield, within its height.
        for (double pass : {1.0, 2.0, 3.0}) {
            // The stage was loaded with this same buffs object, so the factor set here is what
            // spawnWave scales each wave's qty by.
            buffs->enemyQty = pass;
            for (const auto& wave : stage->data) {
                // Killing everything first means living() counts only the enemies of the wave
                // about to spawn.
                killAll();
                stage->spawnWave(groups, wave);
                const auto enemies = living();
                // qty × factor is rounded half up. For example, qty 1.5 gives floor(2.0) = 2 at
                // factor 1 and floor(5.0) = 5 at factor 3.
                const auto expected = static_cast<std::size_t>(
                    std::floor(AbstractEnemySpawner::number(wave, "qty") * pass + 0.5));
                ASSERT_GE(expected, 1u) << wave.dump();
                ASSERT_EQ(enemies.size(), expected) << wave.dump();
                for (const auto& enemy : enemies) {
                    // x < 0 means the wave starts off the left edge of the playfield.
                    EXPECT_LT(enemy->x, 0) << wave.dump();
                    EXPECT_GE(enemy->y, 0) << wave.dump();
                    EXPECT_LE(enemy->y + enemy->height, engine::G().height()) << wave.dump();
                }
            }
        }
    }
    // Across all 14 stages, these four kinds and no others appear.
    EXPECT_EQ(kindsSoFar, (std::set<std::string>{"small", "medium", "large", "fast"}));
}

TEST_F(StageFilesTest, TheFirstStageIsWaspsOnly) {
    // No score callback and no buffs are given; only the parsed waves are read.
    const auto stage = EnemySpawner::load(stageId(1), nullptr, nullptr);
    for (const auto& wave : stage->data)
        EXPECT_EQ(engine::data::field(wave, "type"), "small");
}

TEST_F(StageFilesTest, EveryStageFileWeShipPassesTheCheckOfItsLoad) {
    // The game folder's stage files, each read through the check that start-up runs, and the beach
    // bundle's, as its loading screen checks them.
    const auto folder = testsupport::gameFolder() / "assets/data/stage";
    // Counting the files confirms that the folder holds all 14 stages and no more.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        // The file is read whole, with a limit of 1 << 22 bytes (4 MiB); "stage file" is the label
        // passed to the read.
        const auto bytes = engine::data::readWholeFile(entry.path(), 1u << 22, "stage file");
        EXPECT_NO_THROW(EnemySpawner::parse(std::string(bytes.begin(), bytes.end()), entry.path().string()));
        ++files;
    }
    EXPECT_EQ(files, 14u);
    EXPECT_NO_THROW(brakmor::PlayState::checkStages());

    auto& assets = *engine::G().assets;
    // The beach manifest is registered, its library is loaded and finished under "beach", and only
    // then can the beach stage check read its files.
    assets.finish(*assets.loadLibrary(brakmor::ManifestResources::registerBeach(assets)->name()), "beach");
    EXPECT_NO_THROW(brakmor::BeachPlayState::checkStages());
}

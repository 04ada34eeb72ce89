/*
 * Checks EnemySpawner, which plays a stage as a list of wave records (qty, type, density, width,
 * shift, complete). Each update starts at most one wave. The next wave waits for waveKillCounter
 * deaths of the current one, set to floor(placed × complete + 0.5) and held at 0 or more. The
 * stage completes once the last wave has started and alive is 0. parse checks a file's text so
 * that every wave it accepts can start, load reads a file through the asset registry, and both
 * throw std::runtime_error naming the file.
 */
#include "play/EnemySpawner.hpp"

#include "SpawnerFixture.hpp"
#include "support/MemoryLibrary.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using brakmor::EnemySpawner;
using brakmor::WaveDefinition;

namespace {

class StageTest : public playtest::SpawnerTest {
protected:
    // Builds a spawner whose scores land in scores and whose run factors come from buffs.
    std::shared_ptr<EnemySpawner> make(std::vector<WaveDefinition> waves) {
        return std::make_shared<EnemySpawner>(std::move(waves), recordScores(), buffs);
    }
    void step(EnemySpawner& spawner) { spawner.update(1.0 / 60, groups); }
    // Kills the first n living enemies in the group's order.
    void kill(std::size_t n) {
        const auto enemies = living();
        ASSERT_GE(enemies.size(), n);
        for (std::size_t i = 0; i < n; ++i)
            enemies[i]->kill();
    }
};

// A wave record with density fixed at 0.5 and no width or shift.
WaveDefinition wave(int qty, double complete, const char* type = "small") {
    return {{"qty", qty}, {"type", type}, {"density", 0.5}, {"complete", complete}};
}

} // namespace

TEST_F(StageTest, AnEmptyStageIsCompleteAtTheFirstFrame) {
    auto spawner = make({});
    // With no waves, the first update already completes the stage and places nothing.
    step(*spawner);
    EXPECT_TRUE(spawner->isComplete());
    EXPECT_EQ(groups.enemy->length(), 0u);
}

TEST_F(StageTest, WavesWithoutACompletionShareStartOnConsecutiveFrames) {
    // complete 0 waits for no deaths, so each update starts the next wave.
    auto spawner = make({wave(2, 0), wave(3, 0), wave(1, 0)});
    for (int frame = 0; frame < 3; ++frame) {
        step(*spawner);
        EXPECT_EQ(spawner->waveId, frame) << "one wave per frame";
    }
    // 2 + 3 + 1 placed, none dead.
    EXPECT_EQ(spawner->alive, 6);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 2);
    EXPECT_EQ(living().size(), 6u);
}

TEST_F(StageTest, TheNextWaveWaitsForItsShareOfDeaths) {
    // Five placed with "complete" 0.5 wait for floor(2.5 + 0.5) = 3 deaths.
    auto spawner = make({wave(5, 0.5), wave(4, 1, "medium"), wave(2, 0)});
    step(*spawner);
    ASSERT_EQ(spawner->waveId, 0);
    // Two of the three deaths needed leave wave 0 running.
    kill(2);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 0);
    kill(1);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1);
    // 5 − 3 + 4 = 6 alive.
    EXPECT_EQ(spawner->alive, 6);

    // Deaths left over from the first wave do not bring the third closer.
    for (const auto& enemy : living())
        if (enemy->value == 1)
            enemy->kill();
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1);
    // The loop's value 1 picked the two survivors of the first wave; the second wave placed 4 with
    // complete 1, so floor(4 + 0.5) = 4 deaths are still owed.
    EXPECT_EQ(spawner->waveKillCounter, 4);

    // The last wave has started: the stage stays open until every placed enemy has died.
    kill(4);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 2);
    EXPECT_FALSE(spawner->isComplete());
    kill(1);
    // kill takes effect at once, and isComplete needs no update in between.
    EXPECT_FALSE(spawner->isComplete());
    kill(1);
    EXPECT_TRUE(spawner->isComplete());
    // One score per enemy: 5 + 4 + 2.
    EXPECT_EQ(scores.size(), 11u);
}

TEST_F(StageTest, TwentyPlacedWithHalfCompleteWaitForTenDeaths) {
    auto spawner = make({wave(20, 0.5), wave(1, 0)});
    step(*spawner);
    // Trace: floor(20 × 0.5 + 0.5) = 10, so nine deaths are not enough.
    kill(9);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 0);
    kill(1);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1);
}

TEST_F(StageTest, AFarNegativeCompleteWaitsForNoKillsAndTheWavesKillsKeepTheCounterAtZero) {
    // −3e9 gives a negative count, held at 0; −0.4 gives floor(3 × −0.4 + 0.5) = −1, also held at
    // 0.
    auto spawner = make({wave(4, -3e9), wave(3, -0.4, "medium")});
    step(*spawner);
    ASSERT_EQ(spawner->waveId, 0);
    EXPECT_EQ(spawner->waveKillCounter, 0);
    kill(2); // deaths of the current wave: the counter has nothing left to count down
    EXPECT_EQ(spawner->waveKillCounter, 0);
    step(*spawner);
    EXPECT_EQ(spawner->waveId, 1) << "the next wave starts at once";
    // Two left of the first wave and the three of the second.
    kill(5);
    EXPECT_EQ(spawner->waveKillCounter, 0);
    EXPECT_EQ(spawner->alive, 0);
    EXPECT_TRUE(spawner->isComplete());
}

TEST_F(StageTest, EveryMadeUpStageFileTheCheckAcceptsStartsEachOfItsWavesAtAnyFactor) {
    // Files of likely and hostile values alike, read as start-up reads them (only the default library is
    // loaded); each accepted one is played through at several of the run's factors, every placed enemy
    // dying at once, and the spawner's counters must stay in range throughout.
    std::mt19937 draw(20261213);
    // Picks one element of a fixed array, uniformly.
    const auto any = [&draw](const auto& options) {
        return options[std::uniform_int_distribution<std::size_t>(0, std::size(options) - 1)(draw)];
    };
    // Valid kinds mixed with an empty name, null, a number and kinds whose library is not loaded
    // here.
    const nlohmann::json kinds[] = {"small",  "medium", "large", "fast",  "crab",
                                    "hermit", "giant",  "",      nullptr, 3};
    // Numbers in range and out of it, huge values, and values of the wrong JSON kind.
    const nlohmann::json numbers[] = {0,   1,     0.5,    -1,    2.5,  7,   40,      -3e9,
                                      3e9, 1e300, -1e300, 10001, true, "5", nullptr, 0.999};
    const char* keys[] = {"qty", "density", "width", "shift", "complete"};
    int accepted = 0;
    for (int file = 0; file < 300; ++file) {
        nlohmann::json waves = nlohmann::json::array();
        // Zero to four waves per file, with each key set four times in five, so some records lack
        // it.
        for (int w = std::uniform_int_distribution<int>(0, 4)(draw); w > 0; --w) {
            nlohmann::json record = {{"type", any(kinds)}};
            for (const char* key : keys)
                if (draw() % 5 != 0)
                    record[key] = any(numbers);
            waves.push_back(record);
        }
        SCOPED_TRACE(waves.dump());
        std::vector<WaveDefinition> read;
        try {
            // Files that parse rejects are skipped; only accepted files must play through.
            read = EnemySpawner::parse(waves.dump(), "made-up.json");
        } catch (const std::runtime_error&) {
            continue;
        }
        ++accepted;
        // The factors cover none, a fraction, neutral, just above 1 and large values.
        for (const double factor : {0.0, 0.5, 1.0, 1.04, 2.0, 15.0}) {
            buffs->enemyQty = factor;
            // Clears enemies left by the previous spawner, so each one starts on an empty field.
            killAll();
            auto spawner = make(read);
            // With every enemy killed after each update, no wave is owed deaths, so the stage must
            // finish within one frame per wave plus one.
            for (std::size_t frame = 0; frame <= read.size() && !spawner->isComplete(); ++frame) {
                ASSERT_NO_THROW(step(*spawner)) << "factor " << factor;
                EXPECT_GE(spawner->waveKillCounter, 0);
                // The deaths owed never go negative and never exceed the enemies alive.
                EXPECT_LE(spawner->waveKillCounter, spawner->alive);
                killAll();
                EXPECT_EQ(spawner->waveKillCounter, 0);
                EXPECT_EQ(spawner->alive, 0);
            }
            EXPECT_TRUE(spawner->isComplete()) << "factor " << factor;
        }
    }
    // Guards against a generator whose every file parse rejects.
    EXPECT_GT(accepted, 30) << "the made-up files reach the spawner";
}

TEST_F(StageTest, AStageFileIsReadFromTheAssetRegistry) {
    auto library = std::make_shared<testsupport::MemoryLibrary>("stages");
    library->text("good.json", R"([{"qty": 3, "type": "small", "density": 0.5, "complete": 1},
                                   {"qty": 2, "type": "fast", "density": 1, "width": 0.2, "shift": 0.4}])");
    library->text("empty.json", "[]");
    library->text("broken.json", R"([{"qty": 3,)");
    library->text("record.json", R"({"qty": 3, "type": "small"})");
    library->text("number.json", "5");
    library->text("listed.json", R"([{"qty": 3, "type": "small"}, [1, 2]])");
    library->text("overflow.json", R"([{"qty": 1e999, "type": "small"}])");
    testsupport::MemoryLibrary::install(*engine::G().assets, library);

    // load parses the file and builds the spawner; null callbacks are passed only where the
    // spawner is never stepped.
    auto good = EnemySpawner::load("stages:good.json", recordScores(), buffs);
    ASSERT_EQ(good->data.size(), 2u);
    EXPECT_EQ(good->data[1]["type"], "fast");
    step(*good);
    EXPECT_EQ(living().size(), 3u);
    EXPECT_TRUE(EnemySpawner::load("stages:empty.json", nullptr, nullptr)->data.empty());

    // Each bad file is an error that names it.
    for (const char* id : {"stages:broken.json", "stages:record.json", "stages:number.json",
                           "stages:listed.json", "stages:overflow.json", "stages:missing.json"}) {
        SCOPED_TRACE(id);
        try {
            EnemySpawner::load(id, nullptr, nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            // substr(7) drops the "stages:" prefix, so the message must name the file itself.
            EXPECT_NE(std::string(error.what()).find(std::string(id).substr(7)), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(StageTest, AWaveThatCouldNotStartIsRefusedWhenTheFileIsReadNamingTheFileAndTheWave) {
    // Each error reads "Stage file " + this path + the case's suffix, with waves counted from 1.
    // Type names are case-sensitive, and they are checked even for a wave that places nobody;
    // 10001 exceeds the limit while 10000.4 passes.
    const std::string path = "assets/data/stage/stage_9.json";
    const struct {
        const char* text;
        std::string error; // empty: the file is read
    } cases[] = {
        {R"([{"type": "no-such-enemy", "qty": 3}])", ": wave 1: Unknown enemy type: no-such-enemy"},
        {R"([{"qty": 1, "type": "small"}, {"type": 5, "qty": 3}])", ": wave 2: Unknown enemy type: 5"},
        {R"([{"qty": 0, "type": "Small"}])", ": wave 1: Unknown enemy type: Small"}, // places nobody
        {R"([{"qty": 3}])", ": wave 1: Unknown enemy type: null"},
        // Kinds of a library that is not loaded cannot be built, even for a wave of none.
        {R"([{"qty": 1, "type": "small"}, {"qty": 2, "type": "crab"}])",
         ": wave 2: Enemy type crab cannot be built here: its image beach:assets/bundle/beach/crab.png is "
         "not "
         "loaded"},
        {R"([{"qty": 0, "type": "hermit"}])", ": wave 1: Enemy type hermit cannot be built here: its image "
                                              "beach:assets/bundle/beach/hermit.png is "
                                              "not loaded"},
        {R"([{"qty": 1, "type": "small"}, {"qty": 2, "type": "fast"}, {"qty": 10001, "type": "small"}])",
         ": wave 3: A wave of 10001 enemies is more than the 10000 a wave may place"},
        {R"([{"qty": 10000.4, "type": "small"}])", ""},
        // Numbers of the wrong kind read as 0, as the spawner reads them.
        {R"([{"qty": "5", "type": "small", "density": "x", "width": null, "shift": [1], "complete": true}])",
         ""},
        {"[]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // A file that was read must also let spawnWave start each of its waves without
            // throwing.
            const auto waves = EnemySpawner::parse(c.text, path);
            EXPECT_TRUE(c.error.empty()) << "read";
            auto spawner = make(waves);
            for (std::size_t i = 0; i < waves.size(); ++i)
                EXPECT_NO_THROW(spawner->spawnWave(groups, waves[i])) << "a wave that was read starts";
        } catch (const std::runtime_error& error) {
            // Reached only on a refused file, whose whole message must match the case.
            EXPECT_EQ(error.what(), "Stage file " + path + c.error);
        }
    }
}

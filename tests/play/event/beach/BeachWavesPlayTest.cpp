// Every wave of the beach event played headless on the real bundle, from a fresh column of 26 small castles,
// by two scripted players. The good one wins each wave (the build phase opens after it, the result after the
// boss), the wave takes a while and pays for castles, and the first waves cost it no castle. The weak one
// gets through the first waves but falls, or loses castles, in the later ones: the castles the build phase
// sells matter. Each run's length, points and castles lost are printed.

#include "../../PlayScreenFixture.hpp"

#include "ManifestResources.hpp"
#include "engine/Random.hpp"
#include "play/enemy/AbstractHermitCrabEnemy.hpp"
#include "play/event/beach/BeachPlayState.hpp"
#include "play/event/beach/CastleSmall.hpp"
#include "support/AutoAim.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace {

using brakmor::BeachPlayState;

/// The beach screen noting when its wave is won and which wave the build phase is told (a stand-in opens).
class WaveRun : public BeachPlayState {
public:
    int steps = 0;
    std::optional<int> wonAt; // step count
    std::optional<int> buildPhaseWave;

    void onStageComplete() override {
        wonAt = steps;
        BeachPlayState::onStageComplete();
    }

protected:
    std::shared_ptr<engine::OverlayScreen> makeBuildPhase(brakmor::BuildContext context,
                                                          BuildCallback) override {
        buildPhaseWave = context.wave;
        return std::make_shared<playtest::StandInOverlay>();
    }
};

struct Outcome {
    double seconds = 0; // until the wave was won or lost
    bool won = false;
    bool lost = false;
    int score = 0;
    int castlesLost = 0;
    std::optional<int> buildPhaseWave;
};

/// The points a wave file pays when every enemy is burnt (neutral buffs: crab 1, hermit crab 2).
int pointsOf(const std::string& text) {
    static const std::map<std::string, int> values = {{"crab", 1}, {"hermit", 2}};
    int points = 0;
    for (const auto& wave : nlohmann::json::parse(text))
        points += static_cast<int>(std::floor(wave["qty"].get<double>() + 0.5)) *
                  values.at(wave["type"].get<std::string>());
    return points;
}

/// The boss wave: 40 crabs and 20 hermit crabs of reinforcements, then five explosions of 2 points.
constexpr int BOSS_POINTS = 40 + 20 * 2 + 5 * 2;
/// What every ordinary wave pays at least: two large castles.
constexpr int LEAST_POINTS = 2 * 10;

bool hiddenHermit(const brakmor::AbstractEnemy& enemy) {
    const auto* hermit = dynamic_cast<const brakmor::AbstractHermitCrabEnemy*>(&enemy);
    return hermit && hermit->hidden;
}

/// The good player: the scripted aim, turning from a hermit crab as soon as it withdraws into its shell.
testsupport::AutoAim goodPlayer() {
    testsupport::AutoAim aim;
    aim.ignore = hiddenHermit;
    return aim;
}

/// The weak player: the same hand, but it notices an enemy only once it has crossed most of the sand
/// (x past 520 of 853, about 2.5 s from the castles for a crab), so what arrives together reaches the
/// castles before it is burnt.
testsupport::AutoAim weakPlayer() {
    testsupport::AutoAim aim = goodPlayer();
    aim.engageFrom = 520;
    return aim;
}

enum class Weak { Wins, Falls };

struct WaveCase {
    int stage;           // 0..8 the wave files, 9 the boss
    int boughtColumns;   // columns of small castles bought before the wave, left of the first
    double leastSeconds; // the good player's win takes at least this long
    int goodLosesAtMost; // castles; -1: not checked
    Weak weak;           // Falls: the weak player loses the run or at least WEAK_FALLS castles
};

constexpr int WEAK_FALLS = 5;

// Bounds from headless runs over twelve seeds (lengths of the good player's wins: 10.6-11.9, 18.3-19.5,
// 48-55, 33-37, 47-52, 29-40, 72-78, 28-32, 90-101 and 49-55 s). From a fresh column the good player wins
// the boss in about 7 runs of 12; one bought column (52 points, less than waves 1 and 2 pay) makes it 12.
const WaveCase CASES[] = {
    {0, 0, 8, 0, Weak::Wins},    {1, 0, 15, 0, Weak::Wins},   {2, 0, 40, 0, Weak::Wins},
    {3, 0, 25, 0, Weak::Falls},  {4, 0, 38, 0, Weak::Wins},   {5, 0, 22, -1, Weak::Falls},
    {6, 0, 60, -1, Weak::Falls}, {7, 0, 22, -1, Weak::Falls}, {8, 0, 75, -1, Weak::Falls},
    {9, 1, 40, -1, Weak::Falls},
};

class BeachWavesPlayTest : public playtest::PlayScreenTest, public ::testing::WithParamInterface<WaveCase> {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        auto& assets = *host.globals().assets;
        brakmor::ManifestResources::registerBeach(assets); // the game folder's lib/beach.pak
        auto pending = assets.loadLibrary("beach");
        for (int polls = 0; assets.loading() && polls < 10000; ++polls)
            assets.poll();
        ASSERT_TRUE(pending->isComplete()) << (pending->isError() ? pending->error() : "still loading");
    }

    /// Plays the case's wave until it is won or lost, then on through the 1.5 s fade.
    Outcome play(const WaveCase& c, testsupport::AutoAim aim) {
        host.globals().random->seed(
            static_cast<std::uint64_t>(200 + c.stage)); // the same formations every run
        auto run = std::make_shared<WaveRun>();
        run->stage = c.stage;
        start(run);
        const int size = brakmor::CastleSmall::SIZE;
        const int rows = static_cast<int>(run->shieldGroup->members().size());
        for (int column = 1; column <= c.boughtColumns; ++column)
            for (const auto& castle :
                 std::vector(run->shieldGroup->members().begin(), run->shieldGroup->members().begin() + rows))
                run->shieldGroup->add(
                    std::make_shared<brakmor::CastleSmall>(castle->x - size * column, castle->y));
        const int castles = static_cast<int>(run->shieldGroup->members().size());

        constexpr int kLimit = 5 * 60 * 60; // five minutes
        while (!run->wonAt && !run->runOver() && run->steps < kLimit) {
            aim.apply(*run, host.input(), host.globals().width());
            host.step();
            ++run->steps;
        }
        Outcome outcome;
        outcome.seconds = run->steps / 60.0;
        steps(2 * 60);
        outcome.won = run->wonAt.has_value();
        outcome.lost = run->runOver() && !outcome.won;
        outcome.score = run->score;
        outcome.buildPhaseWave = run->buildPhaseWave;
        outcome.castlesLost = castles - run->shieldGroup->countLiving();
        return outcome;
    }

    static void print(const WaveCase& c, const char* player, const Outcome& o) {
        std::cout << std::fixed << std::setprecision(1) << "wave " << c.stage + 1 << ", " << player << ": "
                  << o.seconds << " s, "
                  << (o.won    ? "won"
                      : o.lost ? "lost"
                               : "unfinished")
                  << ", " << o.score << " points, " << o.castlesLost << " castles lost\n";
    }
};

TEST_P(BeachWavesPlayTest, TheGoodPlayerWinsTheWaveWhichTakesAWhileAndPays) {
    const WaveCase& c = GetParam();
    const bool boss = c.stage == BeachPlayState::BOSS_STAGE;
    const int points = boss ? BOSS_POINTS
                            : pointsOf(host.globals().assets->text(
                                  std::string(BeachPlayState::LIBRARY_PREFIX) +
                                  BeachPlayState::STAGE_LIST[static_cast<std::size_t>(c.stage)]));

    const Outcome good = play(c, goodPlayer());
    print(c, "good player", good);

    EXPECT_TRUE(good.won) << "wave " << c.stage + 1 << " not won in " << good.seconds << " s";
    EXPECT_FALSE(good.lost);
    EXPECT_EQ(good.score, points) << "every enemy is burnt by the laser";
    EXPECT_GE(good.seconds, c.leastSeconds) << "wave " << c.stage + 1 << " is over in a moment";
    if (c.goodLosesAtMost >= 0) {
        EXPECT_LE(good.castlesLost, c.goodLosesAtMost);
    }
    if (boss) {
        EXPECT_FALSE(good.buildPhaseWave) << "no build phase after the boss";
    } else {
        EXPECT_GE(points, LEAST_POINTS) << "the build phase after wave " << c.stage + 1 << " sells little";
        EXPECT_EQ(good.buildPhaseWave, c.stage + 1) << "the build phase opens after the wave";
    }
}

TEST_P(BeachWavesPlayTest, AWeakPlayerGetsThroughTheFirstWavesAndFallsInTheLater) {
    const WaveCase& c = GetParam();
    const Outcome weak = play(c, weakPlayer());
    print(c, "weak player", weak);

    if (c.weak == Weak::Wins) {
        EXPECT_TRUE(weak.won) << "wave " << c.stage + 1 << " is lost by a weak player";
    } else {
        EXPECT_TRUE(weak.lost || weak.castlesLost >= WEAK_FALLS)
            << "the weak player lost only " << weak.castlesLost << " castles in wave " << c.stage + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Waves, BeachWavesPlayTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<WaveCase>& info) {
                             return "wave_" + std::to_string(info.param.stage + 1);
                         });

} // namespace

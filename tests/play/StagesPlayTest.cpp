// Every stage file of the normal run played headless from its start by a scripted aim that tracks the enemy
// nearest to the turret: each can be won, none is empty or over in a moment. Each stage's length and kills
// are printed.

#include "PlayScreenFixture.hpp"

#include "engine/Random.hpp"

#include "play/AbstractShield.hpp"
#include "support/AutoAim.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>

namespace {

/// A run that notes when its stage is complete.
class StageRun : public brakmor::PlayState {
public:
    bool completed = false;
    void onStageComplete() override {
        completed = true;
        PlayState::onStageComplete();
    }
};

struct Expected {
    int kills = 0;
    int score = 0;
};

/// What winning the stage takes: every enemy its waves place at an enemy quantity factor of 1, and the
/// points they are worth.
Expected expectedOf(const std::string& text) {
    static const std::map<std::string, int> values = {{"small", 1}, {"medium", 2}, {"large", 3}, {"fast", 4}};
    Expected e;
    for (const auto& wave : nlohmann::json::parse(text)) {
        const auto& qty = wave["qty"];
        const double amount = qty.is_number()                       ? qty.get<double>()
                              : qty.is_boolean() && qty.get<bool>() ? 1
                                                                    : 0;
        const int count = static_cast<int>(std::floor(amount + 0.5));
        e.kills += count;
        e.score += count * values.at(wave["type"].get<std::string>());
    }
    return e;
}

class StagesPlayTest : public playtest::PlayScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(StagesPlayTest, TheStageCanBeWonByAGoodAimAndTakesAWhile) {
    const int index = GetParam();
    const char* file = brakmor::PlayState::STAGE_LIST[static_cast<std::size_t>(index)];
    const Expected expected = expectedOf(host.globals().assets->text(file));

    host.globals().random->seed(static_cast<std::uint64_t>(100 + index)); // the same formations every run
    auto play = std::make_shared<StageRun>();
    play->stage = index;
    start(play);
    testsupport::AutoAim aim;
    constexpr int kLimit = 10 * 60 * 60; // ten minutes
    int steps = 0;
    while (!play->completed && !play->runOver() && steps < kLimit) {
        aim.apply(*play, host.input(), host.globals().width());
        host.step();
        ++steps;
    }
    const double seconds = steps / 60.0;
    int cellsLost = 0;
    for (const auto& cell : play->shieldGroup->members())
        cellsLost += cell->alive ? 0 : 1;
    std::cout << std::fixed << std::setprecision(1) << "stage " << index + 1 << ": " << seconds << " s, "
              << expected.kills << " kills, score " << play->score << ", " << cellsLost
              << " of 180 cells lost\n";

    EXPECT_TRUE(play->completed) << file << " was not won in " << seconds << " s";
    EXPECT_FALSE(play->runOver()) << file;
    EXPECT_GT(expected.kills, 0) << file << " places no enemy";
    EXPECT_EQ(play->score, expected.score) << file << ": every enemy is burnt by the laser";
    EXPECT_GE(seconds, 5) << file << " is over in a moment";
    EXPECT_GE(expected.kills, 20) << file << " is over in a moment";
}

INSTANTIATE_TEST_SUITE_P(StageFiles, StagesPlayTest, ::testing::Range(0, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "stage_" + std::to_string(info.param + 1);
                         });

} // namespace

/*
 * Tests Random's methods by feeding them known raw draws from ScriptedRandom, which replays a
 * fixed list of values in [0, 1) and counts how many were taken. Each case traces one u through
 * float_, weightedPick, shuffle, pick or int_ to an exact result. Seeded Random and UniformRandom
 * cases check that results stay in range and that the same seed repeats its draws.
 */
#include "engine/Random.hpp"
#include "engine/ScriptedRandom.hpp"
#include "engine/UniformRandom.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Random;
using engine::ScriptedRandom;

namespace {
// The largest double below 1, so it is the highest raw draw possible and drives each method to its
// upper end.
const double BelowOne = std::nextafter(1.0, 0.0);
} // namespace

TEST(Random, FloatLiesStrictlyInsideItsRange) {
    ScriptedRandom random{0.0, BelowOne, 0.5, 0.0, BelowOne, 0.0, 0.25};
    // A raw draw of 0 must still give more than 1, because the range is open at both ends.
    const double low = random.float_(1, 5);
    EXPECT_GT(low, 1);
    EXPECT_LT(low, 1.0000001);
    const double high = random.float_(1, 5);
    EXPECT_LT(high, 5);
    EXPECT_GT(high, 4.999999);
    // u = 0.5 lands on the midpoint, 1 + 0.5 · 4 = 3.
    EXPECT_DOUBLE_EQ(random.float_(1, 5), 3);
    EXPECT_GT(random.float_(), 0) << "(0, 1) without a range";
    EXPECT_LT(random.float_(), 1);
    // Bounds given in reverse still give a value strictly between them, here from a raw draw of 0.
    const double reversed = random.float_(5, 1);
    EXPECT_LT(reversed, 5);
    EXPECT_GT(reversed, 1);
    // u = 0.25 gives -30 + 0.25 · 60 = -15.
    EXPECT_DOUBLE_EQ(random.float_(-30, 30), -15);
    EXPECT_EQ(random.draws(), 7u) << "one raw draw per float";

    Random seeded(42);
    for (int i = 0; i < 10000; ++i) {
        // Exactly one double lies strictly inside this range, so every draw has to round to that
        // one and never to either end.
        const double v = seeded.float_(1, std::nextafter(std::nextafter(1.0, 2.0), 2.0));
        ASSERT_GT(v, 1);
        ASSERT_LT(v, std::nextafter(std::nextafter(1.0, 2.0), 2.0));
    }
}

TEST(Random, WeightedPickNeverPicksWeightZero) {
    const std::vector<double> weights{0, 1, 0, 2, 0};
    // u · total (3) against the running sums 1 and 3 of the positive weights.
    struct Case {
        double u;
        int picked;
    };
    // With u = 0.33, 0.33 · 3 = 0.99 is below the first running sum 1, so index 1 is picked. With
    // u = 0.34, 1.02 reaches past 1, so index 3 is picked.
    for (const Case c : {Case{0.0, 1}, Case{0.33, 1}, Case{0.34, 3}, Case{BelowOne, 3}}) {
        ScriptedRandom random{c.u};
        EXPECT_EQ(random.weightedPick(weights), c.picked) << c.u;
    }
    Random seeded(5);
    for (int i = 0; i < 2000; ++i) {
        // A weight of 1e-300 is tiny but positive, so index 2 may be picked. The zero weights at 1
        // and 3 never may.
        const int picked = seeded.weightedPick({1, 0, 1e-300, 0, 4});
        ASSERT_TRUE(picked == 0 || picked == 2 || picked == 4) << picked;
    }
    ScriptedRandom none{0.5};
    EXPECT_EQ(none.weightedPick({0, 0, -1}), -1) << "no positive weight: no pick";
    EXPECT_EQ(none.weightedPick({}), -1);
    EXPECT_EQ(none.draws(), 0u) << "and no draw";
}

TEST(Random, ShuffleSwapsForwardWithOneDrawPerPosition) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    // i = 0: j = 0 + floor(0.99 · 4) = 3; i = 1: j = 1; i = 2: j = 2 + floor(0.5 · 2) = 3.
    ScriptedRandom random{0.99, 0.0, 0.5};
    random.shuffle(list);
    // Swapping 0 with 3 gives d b c a, position 1 stays, then swapping 2 with 3 gives d b a c.
    EXPECT_EQ(list, (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(random.draws(), 3u);

    std::vector<int> one{7};
    random.shuffle(one);
    EXPECT_EQ(random.draws(), 3u) << "a single element takes no draw";
}

TEST(Random, PicksAndIntegersCoverBothEnds) {
    ScriptedRandom random{0.0, BelowOne, 0.0, BelowOne, 0.5};
    const std::vector<std::string> sounds{"sand_1", "sand_2", "sand_3", "sand_4", "sand_5"};
    EXPECT_EQ(random.pick(sounds), "sand_1");
    EXPECT_EQ(random.pick(sounds), "sand_5");
    EXPECT_EQ(random.int_(-2, 2), -2);
    EXPECT_EQ(random.int_(-2, 2), 2);
    // The five integers -2 through 2 split [0, 1) evenly, so u = 0.5 falls on the middle one.
    EXPECT_EQ(random.int_(-2, 2), 0);
    EXPECT_THROW(random.pick(std::vector<int>{}), std::out_of_range);
}

TEST(Random, SameSeedSameDraws) {
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.float_(0, 10), b.float_(0, 10));
    // UniformRandom::next is checked on the half-open [0, 1), unlike float_, which never reaches
    // either end.
    engine::UniformRandom flicker(3);
    for (int i = 0; i < 10000; ++i) {
        const double u = flicker.next();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
}

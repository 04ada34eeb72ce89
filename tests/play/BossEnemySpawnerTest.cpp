/*
 * Checks the boss stage, where the spawner builds a 50-segment centipede whose segments each
 * follow the one before through parent, all sharing one health pool, bossHealth, of 10. Laser hits
 * on any segment drain the pool, and onDamage reports mark a step as damaged. Each damaged update
 * sheds at most one segment from the tail once the pool has fallen below the next threshold,
 * scoring 10 and exploding at the last reported segment. The same update spawns columns of wasps
 * on a timer and keeps the enemy group sorted by height. The constructor scripts every random draw
 * to 0.5 and runs a zero-length update, so each test starts with the centipede placed.
 */
#include "play/BossEnemySpawner.hpp"
#include "play/enemy/BossEnemySegment.hpp"

#include "SpawnerFixture.hpp"

#include <gtest/gtest.h>

#include "engine/Globals.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using brakmor::AbstractEnemy;
using brakmor::BossEnemySegment;
using brakmor::BossEnemySpawner;

namespace {

class BossTest : public playtest::SpawnerTest {
protected:
    BossTest() {
        scriptAll(0.5);
        spawner->update(0, groups);
    }

    /// One frame of the play screen: the enemies move and burn, then the spawner steps.
    void frame(double elapsed = 1.0 / 60) {
        // Enemies go first, so what they burn in this frame is already off the pool when the
        // spawner checks it.
        groups.enemy->update(elapsed);
        spawner->update(elapsed, groups);
    }

    // Everything alive that is not a centipede segment.
    std::vector<std::shared_ptr<AbstractEnemy>> wasps() const {
        std::vector<std::shared_ptr<AbstractEnemy>> out;
        for (const auto& enemy : living())
            if (!dynamic_cast<BossEnemySegment*>(enemy.get()))
                out.push_back(enemy);
        return out;
    }

    // recordScores() routes each score the spawner reports into scores, which the tests compare.
    std::shared_ptr<BossEnemySpawner> spawner = std::make_shared<BossEnemySpawner>(recordScores(), buffs);
};

} // namespace

TEST_F(BossTest, FiftySegmentsStandSixPixelsApartOnTheMiddleLine) {
    ASSERT_EQ(spawner->boss.size(), 50u);
    EXPECT_EQ(living().size(), 50u);
    // Only the head has no parent; every later segment has the one before it as parent.
    EXPECT_EQ(spawner->boss.front()->parent, nullptr);
    for (std::size_t i = 0; i < spawner->boss.size(); ++i) {
        const auto& segment = spawner->boss[i];
        // Segment i stands at x 8 − 6i, so the tail at index 49 starts at −286, off the left edge.
        EXPECT_DOUBLE_EQ(segment->x, 8 - 6.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(segment->y, 240);
        if (i > 0) {
            EXPECT_EQ(segment->parent, spawner->boss[i - 1]);
        }
    }
    // −1 means no numbered wave has started.
    EXPECT_EQ(spawner->waveId, -1);
}

TEST_F(BossTest, ALaserHitTakesAHundredthOfItsDamageOffTheSharedHealth) {
    // Resistance 0.9 leaves a tenth, the pool takes a tenth of that.
    spawner->boss[10]->hit(0.5);
    frame();
    // Trace: 0.5 × (1 − 0.9) = 0.05 after resistance, and a tenth of that, 0.005, comes off the
    // pool of 10.
    EXPECT_NEAR(spawner->bossHealth, 10 - 0.005, 1e-12);
    EXPECT_FALSE(spawner->isComplete());

    // However hard it is hit, a segment never dies of it; the stage ends when the pool is empty.
    for (int i = 0; i < 40; ++i) {
        // At a hundredth, each hit of 100 takes 1 off the pool per frame, so forty frames drive it
        // well past 0.
        spawner->boss[0]->hit(100);
        frame();
    }
    EXPECT_TRUE(spawner->boss[0]->alive);
    EXPECT_TRUE(spawner->isComplete());
}

TEST_F(BossTest, TheFirstShedComesBelow9Point8AndTheHeadGoesLast) {
    auto& head = *spawner->boss.front();
    spawner->bossHealth = 9.81;
    // The onDamage report marks the step as damaged, yet at 9.81 no segment is due.
    spawner->onDamage(0, head);
    frame();
    EXPECT_EQ(spawner->boss.size(), 50u);

    // Just below 9.8 the first segment goes and scores 10.
    spawner->bossHealth = 9.79;
    spawner->onDamage(0, head);
    frame();
    ASSERT_EQ(spawner->boss.size(), 49u);
    EXPECT_EQ(scores, std::vector<int>{10});

    // At 0 the head still stands; only below 0 is it shed, and an empty list sheds nothing more.
    spawner->bossHealth = 0;
    // Sixty damaged frames are enough to shed the other 48 segments at one per frame; the head
    // remains while the pool stands at exactly 0.
    for (int i = 0; i < 60; ++i) {
        spawner->onDamage(0, head);
        frame();
    }
    ASSERT_EQ(spawner->boss.size(), 1u);
    EXPECT_EQ(spawner->boss.front().get(), &head);
    spawner->bossHealth = -0.01;
    for (int i = 0; i < 2; ++i) {
        spawner->onDamage(0, head);
        frame();
    }
    EXPECT_TRUE(spawner->boss.empty());
    EXPECT_FALSE(head.alive);
    // One score of 10 per segment, the head included.
    EXPECT_EQ(scores.size(), 50u);
}

TEST_F(BossTest, OneShedPerStepWithTheExplosionAtTheSegmentReportedLast) {
    spawner->bossHealth = 5;
    const auto tail = spawner->boss.back();
    auto& first = *spawner->boss[3];
    auto& last = *spawner->boss[7];
    // Two reports in one step still shed only the tail, and the explosion stands at the last
    // reported segment, index 7.
    spawner->onDamage(0, first);
    spawner->onDamage(0, last);
    spawner->update(0, groups);

    EXPECT_EQ(spawner->boss.size(), 49u);
    EXPECT_FALSE(tail->alive);
    EXPECT_EQ(spawner->alive, 0) << "a shed segment reports no death";
    const auto bursts = explosions();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0]->x, last.x);
    EXPECT_DOUBLE_EQ(bursts[0]->y, last.y);
    EXPECT_EQ(scores, std::vector<int>{10});

    // No damage since: nothing is shed, though the health would allow more.
    spawner->update(0, groups);
    EXPECT_EQ(spawner->boss.size(), 49u);
    // A fresh report lets the next step shed again.
    spawner->onDamage(0, first);
    spawner->update(0, groups);
    EXPECT_EQ(spawner->boss.size(), 48u);
}

TEST_F(BossTest, WaspsComeAtFiveSecondsInOneCentredColumnThenEveryTwo) {
    scriptAll(0);                         // every wasp at the top of its cell
    for (int step = 0; step < 20; ++step) // 20 × 0.25 s: the timer stands at 0, not below
        spawner->update(0.25, groups);
    EXPECT_TRUE(wasps().empty());
    // The 21st quarter-second step takes the timer below 0 and starts three wasps left of the
    // field (x < 0).
    spawner->update(0.25, groups);
    auto first = wasps();
    ASSERT_EQ(first.size(), 3u);
    double top = first[0]->y;
    for (const auto& wasp : first) {
        top = std::min(top, wasp->y);
        EXPECT_LT(wasp->x, 0);
    }
    // Every draw is 0.5: the highest wasp stands half its cell's free room (45.12 − 16) below the top.
    EXPECT_NEAR(top - 0.5 * (45.12 - 16), 172.32, 1e-9);
    EXPECT_EQ(spawner->waveId, -1);

    // Eight more quarter-steps make two seconds; the ninth spawns the next column, bringing the
    // wasps to six.
    for (int step = 0; step < 8; ++step)
        spawner->update(0.25, groups);
    EXPECT_EQ(wasps().size(), 3u);
    spawner->update(0.25, groups);
    EXPECT_EQ(wasps().size(), 6u);
}

TEST_F(BossTest, TheEnemyGroupIsSortedByHeightWithEmptySlotsLast) {
    // Ten seconds in steps of 0.05 s let the centipede move and the wasps arrive, so the enemies'
    // heights differ.
    for (int i = 0; i < 200; ++i)
        frame(0.05);
    // Removing a segment leaves an empty member slot, which the next update must move behind every
    // enemy.
    groups.enemy->remove(spawner->boss[20]);
    spawner->update(0, groups);
    const auto& members = groups.enemy->members();
    bool emptySeen = false;
    double lastY = -1e9;
    for (const auto& enemy : members) {
        if (!enemy) {
            emptySeen = true;
            continue;
        }
        EXPECT_FALSE(emptySeen) << "an enemy after an empty slot";
        EXPECT_GE(enemy->y, lastY);
        lastY = enemy->y;
    }
}

TEST_F(BossTest, TheCentipedeCrawlsInsideTheLeftOfTheFieldFacingItsWay) {
    // Sixty seconds at 60 frames per second, with 2 px of slack around the bounds 16 … width − 200
    // for x and 16 … 464 for y.
    for (int i = 0; i < 60 * 60; ++i) {
        frame();
        const auto& head = *spawner->boss.front();
        if (i < 60)
            continue; // it starts left of the bounce line and turns back in
        ASSERT_GT(head.x, 16 - 2.0) << "step " << i;
        ASSERT_LT(head.x, engine::G().width() - 200 + 2.0) << "step " << i;
        ASSERT_GT(head.y, 16 - 2.0) << "step " << i;
        ASSERT_LT(head.y, 480 - 16 + 2.0) << "step " << i;
    }
    // Every follower keeps close to the one in front of it.
    for (std::size_t i = 1; i < spawner->boss.size(); ++i) {
        const auto& a = *spawner->boss[i];
        const auto& b = *spawner->boss[i - 1];
        // Segments start 6 px apart, and keeping each gap under 8 px shows the followers still
        // trail closely after a minute.
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 8.0) << "segment " << i;
        // rfind with position 0 tests only for the prefix, so every follower must show a "tail_"
        // animation and the head a "head_" one.
        EXPECT_EQ(a.animation.name().rfind("tail_", 0), 0u);
    }
    EXPECT_EQ(spawner->boss.front()->animation.name().rfind("head_", 0), 0u);
}

// directionIndex splits headings into eight 45° sectors centred on east at 0°, with 90° as south.
// The cases on either side of 22.5° and −157.5° pin the boundaries, and both 180° and −180° give
// west.
TEST(BossEnemySegmentDirection, HeadingsPickTheirSectors) {
    struct Case {
        double degrees;
        const char* name;
    };
    for (const Case c :
         {Case{0, "head_e"}, Case{22.4, "head_e"}, Case{22.6, "head_se"}, Case{90, "head_s"},
          Case{-90, "head_n"}, Case{-45, "head_ne"}, Case{135, "head_sw"}, Case{180, "head_w"},
          Case{-180, "head_w"}, Case{-135, "head_nw"}, Case{-157.4, "head_nw"}, Case{-157.6, "head_w"}})
        EXPECT_EQ(BossEnemySegment::HEAD_ANIMATION[static_cast<std::size_t>(
                      BossEnemySegment::directionIndex(c.degrees))],
                  c.name)
            << c.degrees;
}

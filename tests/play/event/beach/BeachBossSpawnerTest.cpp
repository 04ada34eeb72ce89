/*
 * Tests the beach boss spawner. It places a boss that walks in from the left and passes a fifth of
 * its damage to a health pool, starting a phase each time the pool falls below a level. In a phase
 * it hides the boss and places crabs or hermit crabs in two bands, and on death it sets off five
 * timed, scoring explosions. The fixture's frame() runs timers, then the enemy and explosion
 * groups, then the spawner. Orders set through toSpawn take effect in the spawner's next update.
 */
#include "play/event/beach/BeachBossSpawner.hpp"

#include "play/enemy/CrabEnemy.hpp"
#include "play/enemy/HermitCrabBossEnemy.hpp"
#include "play/enemy/HermitCrabEnemy.hpp"

#include "BeachFixture.hpp"

#include "engine/Globals.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using brakmor::AbstractEnemy;
using brakmor::BeachBossSpawner;

namespace {

constexpr double DT = 1.0 / 60;

class BeachBossTest : public beachtest::BeachSpawnerTest {
protected:
    // The first update places the boss, so every test starts with the boss in the enemy group.
    BeachBossTest() { spawner->update(DT, groups); }

    /// One frame of the play screen: timers, the enemies' and explosions' own steps, then the spawner.
    void frame() {
        engine::G().timers().update(DT);
        groups.enemy->update(DT);
        groups.explosion->update(DT);
        // The spawner may be reset partway through a test to show that timers it started outlive
        // it.
        if (spawner)
            spawner->update(DT, groups);
    }

    // typeid compares exact dynamic types, so an enemy of a class derived from Kind is not
    // counted.
    template <class Kind> std::vector<std::shared_ptr<AbstractEnemy>> livingOf() const {
        std::vector<std::shared_ptr<AbstractEnemy>> out;
        for (const auto& enemy : living())
            if (typeid(*enemy) == typeid(Kind))
                out.push_back(enemy);
        return out;
    }

    /// Takes the boss into phase 1 and places the crabs.
    void startPhase1() {
        // From 10, a damage of 1.0 removes a fifth, leaving 9.8, which is below the 9.9 level of
        // phase 1.
        spawner->bossHealth = 10;
        spawner->onDamage(1.0);
        // This update places the crabs the phase ordered.
        spawner->update(DT, groups);
    }

    /// Kills every reinforcement and steps until the boss is out of its shell again.
    void clearReinforcements() {
        for (const auto& enemy : living())
            if (enemy != spawner->boss)
                enemy->kill();
        // The reveal gets up to 60 frames to bring the boss out once its reinforcements are gone.
        for (int i = 0; i < 60 && spawner->boss->hidden; ++i)
            frame();
        ASSERT_FALSE(spawner->boss->hidden);
    }

    std::shared_ptr<BeachBossSpawner> spawner = std::make_shared<BeachBossSpawner>(recordScores(), buffs);
};

} // namespace

TEST_F(BeachBossTest, TheBossWalksInFromTheLeftUncounted) {
    // The boss was placed by the fixture's first update.
    const auto& boss = spawner->boss;
    ASSERT_NE(boss, nullptr);
    EXPECT_DOUBLE_EQ(boss->x, -48);
    EXPECT_DOUBLE_EQ(boss->y, 216);
    EXPECT_TRUE(groups.enemy->contains(boss));
    EXPECT_EQ(boss->explosionGroup, groups.explosion);
    // alive stays 0: the boss is not counted among the enemies the stage needs killed.
    EXPECT_EQ(spawner->alive, 0);
    EXPECT_FALSE(spawner->isComplete());

    spawner->update(DT, groups);
    EXPECT_EQ(groups.enemy->length(), 1u) << "one boss only";
    for (int i = 0; i < 60; ++i)
        frame();
    // 60 frames at 50 px a second move it about 50 px, to near x 2.
    EXPECT_NEAR(boss->x, -48 + 50, 1) << "50 px a second";
}

TEST_F(BeachBossTest, AFifthOfTheBossesFrameDamageComesOffItsHealth) {
    // From a full pool of 15, one unit of damage costs a fifth, 0.2.
    spawner->onDamage(1.0);
    EXPECT_DOUBLE_EQ(spawner->bossHealth, 14.8);

    // Through the boss: a laser hit of 0.5 burns 0.4 (resistance 0.2), the pool loses 0.08.
    spawner->boss->hit(0.5);
    frame();
    EXPECT_NEAR(spawner->bossHealth, 14.8 - 0.08, 1e-12);
    // The boss's own health stays 1; only the pool falls.
    EXPECT_EQ(spawner->boss->health, 1);
}

TEST_F(BeachBossTest, PhasesStartStrictlyBelowTheirLevelsOneAtATime) {
    struct Case {
        double health, damage;
        int progress;
    };
    // 10.1 less a fifth of just under 1 stays a hair above 9.9; 9.9 with no damage stays at the
    // level; any positive damage from 9.9 crosses it.
    const Case cases[] = {
        {9.9 + 0.2, 1.0 - 1e-9, 0}, // lands a hair above 9.9
        {9.9, 0, 0},                // exactly 9.9
        {9.9, 1e-9, 1},
        {10, 30, 1}, // 10 → 4: only phase 1, though 4 is below 4.95 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // Each case gets a fresh spawner, updated once to place its boss.
        auto fresh = std::make_shared<BeachBossSpawner>(recordScores(), buffs);
        fresh->update(DT, groups);
        fresh->bossHealth = c.health;
        fresh->onDamage(c.damage);
        EXPECT_EQ(fresh->bossProgress, c.progress);
        EXPECT_EQ(fresh->hidden, c.progress > 0);
        EXPECT_EQ(fresh->boss->hidden, c.progress > 0);
        // Starting a phase hides both the spawner and the boss and orders crabs; otherwise nothing
        // is ordered.
        EXPECT_EQ(fresh->toSpawn, c.progress > 0 ? BeachBossSpawner::CRABS : BeachBossSpawner::NOTHING);
    }
}

TEST_F(BeachBossTest, PhaseTwoStartsWithTheFirstDamageAfterTheBossHasComeOut) {
    spawner->bossHealth = 10;
    spawner->onDamage(30); // to 4
    ASSERT_EQ(spawner->bossProgress, 1);
    // This update places the crabs phase 1 ordered.
    spawner->update(DT, groups);

    // Damage to the boss while it is hidden leaves the pool unchanged.
    spawner->boss->hurt(1.0);
    EXPECT_DOUBLE_EQ(spawner->bossHealth, 4) << "in its shell the boss passes nothing on";
    clearReinforcements();

    // Once the boss is out, a tiny damage is enough: 4 is below 4.95, so phase 2 starts and
    // hermits are ordered.
    spawner->boss->hurt(1e-6);
    EXPECT_EQ(spawner->bossProgress, 2);
    EXPECT_EQ(spawner->toSpawn, BeachBossSpawner::HERMITS);
    EXPECT_TRUE(spawner->boss->hidden);
    spawner->update(DT, groups);
    // The update places 20 hermit crabs.
    EXPECT_EQ(livingOf<brakmor::HermitCrabEnemy>().size(), 20u);
}

TEST_F(BeachBossTest, TheBossComesOutInTheFirstUpdateWithNoReinforcementLeft) {
    spawner->bossHealth = 10;
    spawner->onDamage(1.0);
    ASSERT_TRUE(spawner->hidden);
    ASSERT_EQ(spawner->alive, 0) << "nothing placed yet";

    // Placing comes first in the update, so the still empty count does not bring the boss out.
    spawner->update(DT, groups);
    EXPECT_EQ(spawner->alive, 40);
    EXPECT_TRUE(spawner->hidden);
    EXPECT_NE(spawner->boss->animation.name(), "reveal");

    auto crabs = livingOf<brakmor::CrabEnemy>();
    ASSERT_EQ(crabs.size(), 40u);
    for (std::size_t i = 0; i + 1 < crabs.size(); ++i)
        crabs[i]->kill();
    // With one crab still alive, the boss stays hidden.
    spawner->update(DT, groups);
    EXPECT_TRUE(spawner->hidden) << "one crab left";
    crabs.back()->kill();
    // A kill alone does not change the spawner's state; it is acted on in the next update.
    EXPECT_TRUE(spawner->hidden) << "not before the next update";
    spawner->update(DT, groups);
    EXPECT_FALSE(spawner->hidden);
    EXPECT_EQ(spawner->boss->animation.name(), "reveal");
    EXPECT_TRUE(spawner->boss->hidden) << "the boss itself stays in its shell until the reveal has ended";
    // Each of the 40 crabs scores 1.
    EXPECT_EQ(scores, std::vector<int>(40, 1)) << "each crab is worth 1";
}

TEST_F(BeachBossTest, ReinforcementsComeInTwoBandsWithAFreeLaneBetween) {
    struct Case {
        int order;
        std::size_t count;
        double size, cell, upperTop, lowerTop;
    };
    // d = size · (1 + 0.7 · 2); band 0.4 · 416 = 166.4 holds 2 cells a column; tops centre them.
    const Case cases[] = {{BeachBossSpawner::CRABS, 40, 26, 62.4, 52.8, 302.4},
                          {BeachBossSpawner::HERMITS, 20, 21, 50.4, 64.8, 314.4}};
    // Each order gets a fresh spawner with an empty enemy group, so only its reinforcements and
    // boss are counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        groups.enemy->clear();
        auto fresh = std::make_shared<BeachBossSpawner>(recordScores(), buffs);
        fresh->update(DT, groups);
        fresh->toSpawn = c.order;
        fresh->update(DT, groups);
        EXPECT_EQ(fresh->alive, static_cast<int>(c.count));

        std::size_t upper = 0, lower = 0;
        for (const auto& enemy : living()) {
            if (enemy == fresh->boss)
                continue;
            EXPECT_EQ(enemy->value, c.order == BeachBossSpawner::CRABS ? 1 : 2);
            // Reinforcements are placed off the left edge, at a negative x.
            EXPECT_LT(enemy->x, 0);
            // The range of tops allowed within one band, e.g. 2 · 62.4 − 26 = 98.8 px for crabs.
            const double bandBottom = 2 * c.cell - c.size;
            // A top of 250 separates the bands: upper crab tops run from 52.8 to 151.6, lower ones
            // start at 302.4.
            if (enemy->y < 250) {
                ++upper;
                EXPECT_GE(enemy->y, c.upperTop - 1e-9);
                EXPECT_LE(enemy->y, c.upperTop + bandBottom + 1e-9);
            } else {
                ++lower;
                EXPECT_GE(enemy->y, c.lowerTop - 1e-9);
                EXPECT_LE(enemy->y, c.lowerTop + bandBottom + 1e-9);
            }
        }
        // The split is even: 20 and 20 crabs, or 10 and 10 hermits.
        EXPECT_EQ(upper, c.count / 2);
        EXPECT_EQ(lower, c.count / 2);
    }
}

TEST_F(BeachBossTest, ExactlyZeroHealthKillsTheBossAndCompletesTheStage) {
    // At progress 2 no further phase can start; 0.2 less a fifth of 1.0 lands exactly on 0, and 0
    // counts as death.
    spawner->bossProgress = 2;
    spawner->bossHealth = 0.2;
    spawner->onDamage(1.0);
    EXPECT_EQ(spawner->bossHealth, 0);
    EXPECT_TRUE(spawner->isComplete());
    EXPECT_FALSE(spawner->boss->alive);
    // The boss is no longer alive but still exists in its group.
    EXPECT_TRUE(spawner->boss->exists);
    EXPECT_EQ(spawner->toSpawn, BeachBossSpawner::DEATH);

    // A later damage does not kill it again.
    spawner->update(DT, groups);
    spawner->onDamage(1.0);
    // After the update has acted on DEATH, more damage leaves the order at NOTHING instead of
    // ordering death again.
    EXPECT_EQ(spawner->toSpawn, BeachBossSpawner::NOTHING);
}

TEST_F(BeachBossTest, FiveDeathExplosionsFollowTheBossesDeathWorthTwoPointsEach) {
    // A dead explosion waits in the shared group: the first burst reuses it.
    auto spare = groups.explosion->add(std::make_shared<brakmor::Explosion>());
    spare->kill();

    spawner->bossProgress = 2;
    spawner->bossHealth = 0.1;
    // Damage through the boss takes the pool from 0.1 past zero, completing the stage.
    spawner->boss->hurt(1.0);
    ASSERT_TRUE(spawner->isComplete());
    const double bossX = spawner->boss->x, bossY = spawner->boss->y;
    // The update starts the burst timer in the global timers and scores nothing yet.
    spawner->update(DT, groups); // starts the timer, which belongs to the screen
    EXPECT_TRUE(scores.empty());

    // The play screen drops a complete spawner in that frame; the bursts still come, 0.2 s apart.
    spawner.reset();
    std::vector<int> firedAt;
    int bursts = 0;
    // Bursts come every 12 frames, at 0.2 s each, so 120 frames cover all five.
    for (int step = 1; step <= 120; ++step) {
        frame();
        if (scores.size() > firedAt.size()) {
            firedAt.push_back(step);
            for (const auto& explosion : explosions()) {
                // A burst that has just started shows frame 0, so older explosions are skipped and
                // each burst is checked once.
                if (explosion->animation.curFrame() != 0)
                    continue;
                ++bursts;
                // Each burst lands within 15 px of where the boss died.
                EXPECT_GT(explosion->x, bossX - 15);
                EXPECT_LT(explosion->x, bossX + 15);
                EXPECT_GT(explosion->y, bossY - 15);
                EXPECT_LT(explosion->y, bossY + 15);
            }
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{12, 24, 36, 48, 60}));
    EXPECT_EQ(scores, std::vector<int>(5, 2)) << "10 points in all";
    EXPECT_EQ(bursts, 5);
    EXPECT_EQ(groups.explosion->length(), 2u) << "the spare, then one recycled burst after another";
    // No timer is left after the fifth burst.
    EXPECT_EQ(engine::G().timers().count(), 0u);
}

TEST_F(BeachBossTest, TheDeathExplosionsEndWithTheScreenThatStartedThem) {
    spawner->bossProgress = 2;
    spawner->bossHealth = 0.1;
    spawner->boss->hurt(1.0);
    const int screen = 0; // stands in for the play screen updating the spawner
    {
        // The scope makes timers started inside it owned by &screen, so cancelOwnedBy can stop
        // them later.
        engine::OwnerContext::Scope scope(engine::G().owners(), &screen);
        spawner->update(DT, groups);
    }
    spawner.reset();
    // 30 frames reach the bursts at frames 12 and 24, so two scores of 2.
    for (int step = 0; step < 30; ++step)
        frame();
    EXPECT_EQ(scores, std::vector<int>(2, 2));
    // Cancelling the timers owned by the screen stops the three remaining bursts.
    engine::G().timers().cancelOwnedBy(&screen);
    for (int step = 0; step < 60; ++step)
        frame();
    EXPECT_EQ(scores.size(), 2u);
}

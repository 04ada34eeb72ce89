/*
 * Checks a turret that, on each update, looks for the enemy of its shared group whose top-left
 * corner lies nearest. It swings its aim point toward that enemy's midpoint and fires a beam only
 * once the aim comes close enough. The beam stops at the first opaque enemy pixel and marks
 * whichever enemy it hits with a damage rate. Firing draws on a one-second budget, and a spent
 * budget forces a cooldown until it refills. Because nothing updates the enemy group, an enemy's
 * damagePerSecond keeps the turret's hit until the test reads and clears it.
 */
#include "PlayFixture.hpp"

#include "engine/Globals.hpp"
#include "play/AiTurret.hpp"
#include "play/enemy/AbstractEnemy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using brakmor::AbstractEnemy;
using brakmor::AiTurret;

namespace {

// One update at 60 per second: a 200 px/s swing moves the aim 200/60 ≈ 3.33 px per update, and a
// one-second budget lasts 60 updates.
constexpr double kStep = 1.0 / 60;

/// A turret at (828, 120) over an enemy group that nobody updates, so the beam's hits stay readable as
/// each enemy's damage rate.
class AiTurretTest : public playtest::AssetTest {
protected:
    // Adds a w × h enemy at (x, y) to the turret's group; when opaque is false every pixel of its
    // graphic is 0, so the beam passes through it. A default 20 × 20 enemy at (0, 110) has its
    // midpoint at (10, 120).
    std::shared_ptr<AbstractEnemy> addEnemy(double x, double y, double w = 20, double h = 20,
                                            bool opaque = true) {
        auto enemy = std::make_shared<AbstractEnemy>(1, x, y);
        enemy->loadGraphic(opaque ? playtest::opaqueGraphic(static_cast<int>(w), static_cast<int>(h))
                                  : playtest::fixtureGraphic(static_cast<int>(w), static_cast<int>(h),
                                                             [](int, int) { return std::uint32_t{0}; }));
        enemies->add(enemy);
        return enemy;
    }
    /// One turret update; whether its beam hit `enemy` in it (the hit is cleared again).
    bool updateHits(AbstractEnemy& enemy) {
        turret->update(kStep);
        const bool hit = enemy.damagePerSecond > 0;
        enemy.damagePerSecond = 0;
        return hit;
    }
    // Euclidean distance from the enemy's midpoint to the point the turret aims at.
    double aimDistance(const AbstractEnemy& enemy) const {
        const auto m = enemy.midpoint();
        return std::hypot(m.x - turret->aim.x, m.y - turret->aim.y);
    }

    // Declared before the turret so it is built first: members initialise in declaration order,
    // and the turret's constructor takes this group.
    std::shared_ptr<AiTurret::EnemyGroup> enemies = std::make_shared<AiTurret::EnemyGroup>();
    std::shared_ptr<AiTurret> turret = std::make_shared<AiTurret>(828, 120, enemies);
};

TEST_F(AiTurretTest, StartsAimingLeftAtItsOwnHeightWithAFullBudgetAndNoBeam) {
    EXPECT_EQ(turret->laserMaxLength, 979);
    EXPECT_EQ(turret->aim.x, 0);
    EXPECT_EQ(turret->aim.y, 120);
    EXPECT_EQ(turret->members().at(0), turret->laserSpr) << "the beam is drawn under the turret";
    EXPECT_EQ(turret->members().at(1), turret->turret);
    EXPECT_EQ(turret->turret->frameWidth(), 36);
    EXPECT_EQ(turret->turret->frameHeight(), 61);
    EXPECT_EQ(turret->turret->origin.x, 18);
    EXPECT_EQ(turret->turret->origin.y, 40);
    // Without enemies it stays idle and keeps looking for a target.
    for (int i = 0; i < 30; ++i)
        turret->update(kStep);
    // Thirty updates over an empty group leave the beam hidden, firing off and the animation idle.
    EXPECT_FALSE(turret->laserSpr->visible);
    EXPECT_FALSE(turret->firing);
    EXPECT_EQ(turret->turret->animation.name(), "idle");
    EXPECT_FALSE(turret->target);
    // An enemy added after the idle updates is taken by the very next update, so the search
    // repeats while there is no target.
    auto late = addEnemy(300, 300);
    turret->update(kStep);
    EXPECT_EQ(turret->target, late);
}

TEST_F(AiTurretTest, TheAimSwingsAt200PixelsASecondAndFiresOnlyWithin50Pixels) {
    auto enemy = addEnemy(390, 400); // midpoint (400, 410), far from the aim point (0, 120)
    turret->update(kStep);           // finds the target
    ASSERT_EQ(turret->target, enemy);
    // The starting distance is hypot(400, 290) ≈ 494 px, so well over a hundred steps of 3.33 px
    // pass before the aim comes within 50 px.
    double before = aimDistance(*enemy);
    int steps = 0;
    while (!turret->firing) {
        turret->update(kStep);
        const double now = aimDistance(*enemy);
        if (!turret->firing) {
            EXPECT_NEAR(before - now, 200.0 / 60, 0.01);
            EXPECT_GE(now, 50 - 200.0 / 60);
        }
        before = now;
        // Bounds the loop so that a turret that never fires fails the test instead of hanging it.
        ASSERT_LT(++steps, 1000);
    }
    // The update that starts firing has still moved the aim one more step, so its distance lies
    // between 50 − 2 × 3.33 and 50 − 3.33.
    EXPECT_LT(before, 50 - 200.0 / 60 + 0.01);
    EXPECT_GT(before, 50 - 2 * 200.0 / 60);
}

TEST_F(AiTurretTest, AFullBudgetBurnsFor60UpdatesThenCoolsUntilItIsFullAgain) {
    auto enemy = addEnemy(0, 110); // midpoint (10, 120): 10 pixels from the aim point
    EXPECT_FALSE(updateHits(*enemy)) << "the first update only finds the target";
    int hits = 0;
    // Counts consecutive hitting updates and stops at the first update without a hit.
    while (updateHits(*enemy))
        ++hits;
    EXPECT_EQ(hits, 60);
    EXPECT_TRUE(turret->cooldown);
    EXPECT_FALSE(turret->firing);
    // Sixty subtractions of 1/60 leave fireTime a rounding error below 0, hence the tiny lower
    // bound.
    EXPECT_LT(turret->fireTime, 0);
    EXPECT_GT(turret->fireTime, -1e-9);

    // Starts at 1 to count the update that ended the burn without a hit.
    int idle = 1;
    while (!updateHits(*enemy)) {
        ++idle;
        ASSERT_LT(idle, 120);
    }
    EXPECT_GE(idle, 60) << "the budget refills at 1 per second before firing resumes";
    EXPECT_LE(idle, 62);
    EXPECT_FALSE(turret->cooldown);
}

TEST_F(AiTurretTest, TheTurretAnimatesStartLoopEndIdleWithTheBeam) {
    auto enemy = addEnemy(0, 110);
    turret->update(kStep);
    // The first update only finds the target; the second fires because the midpoint lies just 10
    // px from the aim.
    turret->update(kStep); // firing starts
    ASSERT_TRUE(turret->firing);
    turret->update(kStep);
    EXPECT_TRUE(turret->laserSpr->visible);
    EXPECT_EQ(turret->turret->animation.name(), "start");
    for (int i = 0; i < 20; ++i)
        turret->update(kStep);
    EXPECT_EQ(turret->turret->animation.name(), "loop");
    enemy->kill(); // the target dies: firing stops without cooldown
    turret->update(kStep);
    EXPECT_FALSE(turret->firing);
    EXPECT_FALSE(turret->cooldown);
    // The beam hides and the "end" animation shows one update after firing stops.
    turret->update(kStep);
    EXPECT_FALSE(turret->laserSpr->visible);
    EXPECT_EQ(turret->turret->animation.name(), "end");
    for (int i = 0; i < 20; ++i)
        turret->update(kStep);
    EXPECT_EQ(turret->turret->animation.name(), "idle");
}

TEST_F(AiTurretTest, TheNearestTopLeftCornerIsTargetedAndTheEarlierEnemyWinsATie) {
    auto first = addEnemy(728, 70); // both corners lie √(100² + 50²) from (828, 120)
    auto second = addEnemy(728, 170);
    // findTarget runs only the target search, without a full update.
    turret->findTarget();
    EXPECT_EQ(turret->target, first);

    enemies->clear();
    auto wide = addEnemy(528, 120, 200, 10); // midpoint 228 px nearer than its corner
    auto small = addEnemy(700, 120, 10, 10);
    // Small's corner at (700, 120) lies 128 px from the turret, while wide's at (528, 120) lies
    // 300 px away.
    turret->findTarget();
    EXPECT_EQ(turret->target, small) << "corners, not midpoints, decide";
    (void)second;
    (void)wide;

    enemies->clear();
    turret->findTarget();
    EXPECT_EQ(turret->target, small) << "with nobody alive the old target stays";
}

TEST_F(AiTurretTest, TheBeamStopsAtTheFirstOpaqueEnemyPixelWhicheverEnemyItIs) {
    auto target = addEnemy(0, 110);
    turret->update(kStep);
    ASSERT_EQ(turret->target, target);
    // Added after the target was chosen, the blocker stands on the beam's path between the turret
    // and the target.
    auto blocker = addEnemy(400, 110);
    EXPECT_TRUE(updateHits(*blocker));
    EXPECT_FALSE(updateHits(*target));
    EXPECT_TRUE(turret->laserSpr->visible);
    // The beam's x scale follows its length, from the turret at x 828 to the blocker's right edge
    // at x 420, within 2.5 px.
    EXPECT_NEAR(turret->laserSpr->scale.x, 828 - 420, 2.5);
    EXPECT_GE(turret->laserSpr->scale.y, 0.5);
    EXPECT_LT(turret->laserSpr->scale.y, 1.0);
    // Pointing left: the beam at 180° and the turret (drawn pointing up) at 270°, either way round.
    EXPECT_NEAR(std::remainder(turret->laserSpr->angle - 180, 360), 0, 0.5);
    EXPECT_NEAR(std::remainder(turret->turret->angle - 270, 360), 0, 0.5);
}

TEST_F(AiTurretTest, ABeamThatCrossesNoOpaquePixelReachesFullLength) {
    // A fully transparent enemy is still chosen and fired at, but the beam crosses it without a
    // hit.
    auto ghost = addEnemy(0, 110, 20, 20, false);
    turret->update(kStep);
    turret->update(kStep);
    ASSERT_TRUE(turret->firing);
    // The beam reaches laserMaxLength, the 979 checked at the start.
    EXPECT_NEAR(turret->laserSpr->scale.x, 979, 2);
    EXPECT_EQ(ghost->damagePerSecond, 0);
}

TEST_F(AiTurretTest, AHitIsAFixedSmallDamageRate) {
    auto enemy = addEnemy(0, 110);
    enemy->resistance = 0.5;
    turret->update(kStep);
    turret->update(kStep);
    // Trace: 0.05 × resistance 0.5 × 60 = 1.5 after the one firing update.
    EXPECT_DOUBLE_EQ(enemy->damagePerSecond, 0.05 * 0.5 * 60);
}

} // namespace

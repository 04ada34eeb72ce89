/*
 * Tests the base enemy and some of its kinds. A hit only records a per-second damage rate, keeping
 * the largest hit of the frame, and update applies it scaled by resistance. The tests also cover
 * the heat and red tint from burning, the attack cooldown, and a single kill report plus an
 * explosion on death. They check what revive and reset restore, how explosions are recycled, how
 * overlapping enemies are separated, and the giant's immunity. placed() builds a base enemy with a
 * 16 × 16 frame; it records each kill report as (wave, value) in kills and sends explosions to one
 * shared group.
 */
#include "play/enemy/AbstractEnemy.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"

#include "../PlayFixture.hpp"

#include "engine/Group.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using brakmor::AbstractEnemy;
using brakmor::Explosion;

namespace {

constexpr double DT = 1.0 / 60;

class EnemyTest : public playtest::AssetTest {
protected:
    /// An enemy of the base class with a 16 x 16 opaque frame, placed at (x, y) and reporting to `kills`.
    std::shared_ptr<AbstractEnemy> placed(double x = 100, double y = 100, int value = 3, int wave = 7) {
        // The default value 3 and wave 7 make a kill report come out as the pair (7, 3).
        auto enemy = std::make_shared<AbstractEnemy>(value);
        enemy->loadGraphic(playtest::opaqueGraphic(16, 16));
        enemy->reset(x, y);
        enemy->setKillCallback([this](int waveId, int v) { kills.emplace_back(waveId, v); }, wave);
        enemy->setExplosionGroup(explosions);
        return enemy;
    }

    std::vector<std::pair<int, int>> kills;
    std::shared_ptr<engine::Group<Explosion>> explosions = std::make_shared<engine::Group<Explosion>>();
};

} // namespace

// hit(0.5) stores 0.5 × 60 = 30 per second, and one update at 1/60 s removes 30 / 60 = 0.5 health.
TEST_F(EnemyTest, TheLargestHitOfAFrameCountsNotTheSum) {
    for (bool smallFirst : {false, true}) {
        auto enemy = placed();
        smallFirst ? (enemy->hit(0.3), enemy->hit(0.5)) : (enemy->hit(0.5), enemy->hit(0.3));
        EXPECT_DOUBLE_EQ(enemy->damagePerSecond, 30);
        EXPECT_DOUBLE_EQ(enemy->health, 1) << "no health is taken by a hit";
        enemy->update(DT);
        EXPECT_NEAR(enemy->health, 0.5, 1e-12);
        EXPECT_EQ(enemy->damagePerSecond, 0) << "cleared by the update";
        enemy->update(DT);
        EXPECT_NEAR(enemy->health, 0.5, 1e-12) << "no hit, no damage";
    }
}

TEST_F(EnemyTest, ResistanceScalesEachHit) {
    struct Case {
        double resistance, damage, healthAfter;
    };
    // Loss is damage × (1 − resistance), never below zero: 0.2 loss at 0, 0.5 at −1.5, 0.04 at
    // 0.8, and none at 1 or above.
    const Case cases[] = {
        {0, 0.2, 0.8}, {-1.5, 0.2, 0.5}, {0.8, 0.2, 0.96}, {1, 0.2, 1}, {1.5, 0.2, 1} // never heals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resistance);
        auto enemy = placed();
        enemy->resistance = c.resistance;
        enemy->hit(c.damage);
        enemy->update(DT);
        EXPECT_NEAR(enemy->health, c.healthAfter, 1e-12);
    }
    // The kinds.
    auto wasp = std::make_shared<brakmor::BasicEnemy>();
    // The losses 0.5 and 0.04 match the −1.5 and 0.8 rows above.
    auto hornet = std::make_shared<brakmor::LargeEnemy>();
    for (auto& [enemy, loss] :
         {std::pair<std::shared_ptr<AbstractEnemy>, double>{wasp, 0.5}, {hornet, 0.04}}) {
        enemy->reset(100, 100);
        enemy->hit(0.2);
        enemy->update(DT);
        EXPECT_NEAR(1 - enemy->health, loss, 1e-12);
    }
}

TEST_F(EnemyTest, HeatGlowsWhileBurningAndFadesWithinTwoSeconds) {
    auto enemy = placed();
    enemy->hit(0.01);
    enemy->update(DT);
    // The gap to 1 closes at the burn rate of the remaining health: 0.6/s of 0.99.
    EXPECT_NEAR(enemy->heat, DT / (0.99 / 0.6), 1e-12);
    // The red tint is floor(heat × 128); here heat is about 0.0101, so the offset is 1.
    EXPECT_EQ(enemy->colorTransform().redOffset, std::floor(enemy->heat * 128));

    // Heat 1 gives a tint of 128. The loop runs at least once and counts the steps until the tint
    // reaches 0, which must take no more than 120 steps (2 s).
    enemy->heat = 1;
    int steps = 0;
    while (enemy->colorTransform().redOffset != 0 || steps == 0) {
        enemy->update(DT);
        ++steps;
        ASSERT_GE(enemy->colorTransform().redOffset, 0) << "never a negative tint";
    }
    EXPECT_LE(steps, 120);
    // After 30 more steps the tint stays at 0, although heat itself may fall below zero.
    for (int i = 0; i < 30; ++i)
        enemy->update(DT);
    EXPECT_EQ(enemy->colorTransform().redOffset, 0);
    EXPECT_LE(enemy->heat, 0);
    EXPECT_EQ(enemy->colorTransform().greenOffset, 0);
}

TEST_F(EnemyTest, ABurnThatKillsLeavesHeatAlone) {
    auto enemy = placed();
    enemy->heat = 0.25;
    enemy->hit(1.0); // 60 health per second: gone in one step
    enemy->update(DT);
    EXPECT_FALSE(enemy->alive);
    EXPECT_EQ(enemy->heat, 0.25) << "no division by the health left";
    // The untouched heat of 0.25 gives floor(0.25 × 128) = 32.
    EXPECT_EQ(enemy->colorTransform().redOffset, 32);
}

TEST_F(EnemyTest, AttacksAtMostOncePerCooldownAndNeverSoonAfterPlacing) {
    auto enemy = placed();
    enemy->attackCooldown = 0.5;
    // reset sets attackTimer back to attackCooldown, so the new 0.5 s counts from placing. That is
    // 30 steps, and floating-point rounding allows 31.
    enemy->reset(100, 100);
    int firstAttack = -1;
    for (int step = 1; step <= 40 && firstAttack < 0; ++step) {
        enemy->update(DT);
        if (enemy->attack())
            firstAttack = step;
    }
    EXPECT_GE(firstAttack, 30) << "not within the cooldown of being placed";
    EXPECT_LE(firstAttack, 31);
    EXPECT_FALSE(enemy->attack()) << "once";

    // Long without touching a defence: attacks at once on the next touch, then waits again.
    for (int i = 0; i < 300; ++i)
        enemy->update(DT);
    // The timer keeps falling below zero: 0.5 − 300 / 60 gives about −4.5.
    EXPECT_LT(enemy->attackTimer, -4);
    EXPECT_TRUE(enemy->attack());
    EXPECT_DOUBLE_EQ(enemy->attackTimer, 0.5);
    EXPECT_FALSE(enemy->attack());
}

TEST_F(EnemyTest, LeavingTheFieldKillsReportsOnceAndLeavesAnExplosion) {
    // At speed 128, each step moves about 2.13 px, so the enemy starts at 852 and passes 853 on
    // the second update.
    auto enemy = placed(852, 40, 3, 7);
    enemy->speed = 128;
    enemy->update(DT); // sets the velocity
    enemy->update(DT); // moves past 853
    ASSERT_GT(enemy->x, 853);
    EXPECT_FALSE(enemy->alive);
    EXPECT_FALSE(enemy->exists);
    EXPECT_EQ(kills, (std::vector<std::pair<int, int>>{{7, 3}}));
    ASSERT_EQ(explosions->length(), 1u);
    const auto& explosion = explosions->at(0);
    EXPECT_TRUE(explosion->alive);
    // The explosion takes the enemy's x after its final move.
    EXPECT_EQ(explosion->x, enemy->x) << "at the enemy's top-left corner";
    EXPECT_EQ(explosion->y, 40);
}

TEST_F(EnemyTest, ABurnKillInTheUpdateThatLeavesTheFieldIsReportedOnce) {
    auto enemy = placed(852, 40);
    // With the velocity set directly, the first update both moves the enemy out and burns it to
    // death, yet the kill is reported only once.
    enemy->velocity = {128, 0};
    enemy->hit(1.0);
    enemy->update(DT);
    EXPECT_FALSE(enemy->alive);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(explosions->length(), 1u);
    enemy->kill();
    EXPECT_EQ(kills.size(), 1u) << "a dead enemy dies no more";
}

TEST_F(EnemyTest, ADeathWithoutCallbackOrExplosionGroupIsQuiet) {
    // An enemy with no kill callback and no explosion group still dies.
    auto enemy = std::make_shared<AbstractEnemy>(1);
    enemy->reset(0, 0);
    enemy->kill();
    EXPECT_FALSE(enemy->alive);

    auto reported = placed();
    // A null group means the kill is still reported but no explosion is made.
    reported->setExplosionGroup(nullptr);
    reported->kill();
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(explosions->length(), 0u);
}

TEST_F(EnemyTest, ReviveAndResetRestoreHealthHeatAndCooldown) {
    auto enemy = placed();
    // After this update, health is 0.7. The later hit(0.1) sets a rate of 0.1 × 60 = 6, which
    // reset leaves in place.
    enemy->hit(0.3);
    enemy->update(DT);
    enemy->heat = 0.7;
    enemy->kill();
    enemy->velocity = {5, 5};
    enemy->hit(0.1); // a rate left over is not touched by a revive
    enemy->reset(-20, 30);
    EXPECT_TRUE(enemy->alive);
    EXPECT_EQ(enemy->health, 1);
    EXPECT_EQ(enemy->heat, 0);
    EXPECT_EQ(enemy->x, -20);
    EXPECT_EQ(enemy->velocity.x, 0);
    EXPECT_EQ(enemy->attackTimer, enemy->attackCooldown);
    EXPECT_DOUBLE_EQ(enemy->damagePerSecond, 6);
}

TEST_F(EnemyTest, DeathsInOneFrameTakeOneExplosionEachAndFinishedOnesAreReused) {
    auto a = placed(10, 10);
    auto b = placed(50, 10);
    a->kill();
    b->kill();
    // Both explosions from the same frame stay alive, so the second death cannot reuse the first
    // and the group grows to two.
    ASSERT_EQ(explosions->length(), 2u) << "a recycle only takes a dead explosion";
    const double firstAngle = explosions->at(0)->angle;
    EXPECT_GT(firstAngle, 0);
    EXPECT_LT(firstAngle, 360);
    EXPECT_NE(firstAngle, explosions->at(1)->angle);

    // 8 frames at 24 per second: 20 updates, then it kills itself.
    int updates = 0;
    // The cap of 100 stops the loop if the explosion never ends. Eight frames at 24 per second
    // take 1/3 s, which is 20 updates.
    while (explosions->at(0)->alive && updates < 100) {
        explosions->update(DT);
        ++updates;
    }
    EXPECT_EQ(updates, 20);
    // Both explosions ended in the same updates and no longer exist.
    EXPECT_FALSE(explosions->at(1)->exists);

    auto c = placed(200, 300);
    c->kill();
    // c's death reuses the first finished explosion, so the group still holds two.
    ASSERT_EQ(explosions->length(), 2u) << "reused";
    const auto& reused = explosions->at(0);
    EXPECT_TRUE(reused->alive);
    EXPECT_EQ(reused->frame(), 0) << "plays from its first frame again";
    EXPECT_EQ(reused->animation.name(), "play");
    // Its centre: 12 px right of and below the given corner, whatever the angle.
    const engine::RectF drawn = reused->drawBounds();
    EXPECT_NEAR(drawn.x + drawn.w / 2, 212, 1e-9);
    EXPECT_NEAR(drawn.y + drawn.h / 2, 312, 1e-9);
}

TEST_F(EnemyTest, SeparationHoldsTheEnemyNearerTheDefences) {
    // Same x: the second one is held, the first moved back along its move.
    auto a = placed(100, 100);
    auto b = placed(100, 100);
    // Both frames are 16 wide, so the overlap is 16. a is pushed back 16, from 100 to 84, and b
    // holds.
    a->last = {88, 100}; // a move of 12: a whole width of overlap is within reach
    EXPECT_TRUE(AbstractEnemy::separate(*a, *b));
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(a->x, 84);
    EXPECT_FALSE(a->immovable);
    EXPECT_FALSE(b->immovable) << "movable again";

    // The one behind runs into the one in front, which is held.
    auto front = placed(110, 100);
    auto behind = placed(96, 100);
    behind->last = {94, 100};
    front->last = {109, 100};
    // The overlap is 96 + 16 − 110 = 2, so behind returns to its last x of 94 while front keeps
    // 110.
    EXPECT_TRUE(AbstractEnemy::separate(*front, *behind));
    EXPECT_EQ(front->x, 110);
    EXPECT_EQ(behind->x, 94);

    // noCollide: no separation at all.
    auto ghost = placed(100, 100);
    auto other = placed(104, 100);
    ghost->last = {98, 100};
    ghost->noCollide = true;
    // If either enemy has noCollide set, separate returns false, in either order of the arguments.
    EXPECT_FALSE(AbstractEnemy::separate(*ghost, *other));
    EXPECT_FALSE(AbstractEnemy::separate(*other, *ghost));
    EXPECT_EQ(ghost->x, 100);
}

TEST_F(EnemyTest, TheGiantTakesNoDamageButGlows) {
    brakmor::GiantBossEnemy giant;
    // The hitbox is 128 × 128, and the drawn frame is scaled to lie exactly on it.
    giant.reset(0, 0);
    EXPECT_EQ(giant.width, 128);
    EXPECT_EQ(giant.height, 128);
    const engine::RectF drawn = giant.drawBounds();
    EXPECT_DOUBLE_EQ(drawn.x, 0) << "the hitbox lies on the scaled graphic";
    EXPECT_DOUBLE_EQ(drawn.w, 128);
    // 600 steps of 0.2 hits (10 s of burning) leave health untouched while heat climbs. A heat
    // above 0.99 gives a tint of at least floor(0.99 × 128) = 126.
    for (int i = 0; i < 600; ++i) {
        giant.hit(0.2);
        giant.update(DT);
    }
    EXPECT_EQ(giant.health, 1);
    EXPECT_TRUE(giant.alive);
    EXPECT_GT(giant.heat, 0.99);
    EXPECT_GE(giant.colorTransform().redOffset, 126);
}

/*
 * Tests the beach kinds: the crab, the hermit crab and the hermit crab boss. It checks how each
 * drawn frame sits on its hitbox and that every animation frame is in range. It checks that a
 * hermit crab withdraws when its health crosses a threshold from above, ignores hits while hidden,
 * and withdraws by itself after a walk timed from a random draw. It also checks the reveal
 * sequence, and that the boss passes its frame damage to a callback and, once killed, stays on
 * screen dark. hermit() pushes the two draws that the crab's reset reads.
 */
#include "play/enemy/CrabEnemy.hpp"
#include "play/enemy/HermitCrabBossEnemy.hpp"
#include "play/enemy/HermitCrabEnemy.hpp"

#include "../event/beach/BeachFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using brakmor::AbstractEnemy;
using brakmor::CrabEnemy;
using brakmor::HermitCrabBossEnemy;
using brakmor::HermitCrabEnemy;

namespace {

constexpr double DT = 1.0 / 60;

class BeachKindsTest : public beachtest::BeachSpawnerTest {
protected:
    /// A hermit crab placed at (x, 100) whose walk lasts 1 + 4·uWalk s and whose threshold is
    /// 0.3 + 0.4·uThreshold.
    std::shared_ptr<HermitCrabEnemy> hermit(double uWalk = 0.5, double uThreshold = 0.5, double x = 100) {
        // reset reads the draws in the order they are pushed: the walk length first, then the
        // threshold. With 0.5 for both, the walk is 1 + 4 × 0.5 = 3 s and the threshold is 0.3 +
        // 0.4 × 0.5 = 0.5.
        auto crab = std::make_shared<HermitCrabEnemy>();
        random->push(uWalk);
        random->push(uThreshold);
        crab->reset(x, 100);
        return crab;
    }

    /// Steps `enemy` until `done` holds (at most `limit` steps); returns the steps taken, or -1.
    template <class Done> static int stepUntil(AbstractEnemy& enemy, Done&& done, int limit = 1200) {
        // The step count is 1-based, so a condition that holds after the first update gives 1.
        for (int i = 1; i <= limit; ++i) {
            enemy.update(DT);
            if (done())
                return i;
        }
        return -1;
    }
};

} // namespace

TEST_F(BeachKindsTest, ImagesSitOnTheirHitboxesAndEveryAnimationStaysInsideTheStrip) {
    struct Row {
        std::shared_ptr<AbstractEnemy> enemy;
        double width, height;
        /// Drawn frame relative to the hitbox corner.
        double drawX, drawY, drawW, drawH;
        std::vector<const char*> animations;
    };
    const std::vector<const char*> shell{"idle", "walk", "hide", "hidden", "reveal"};
    // The crab's 18 × 9 hitbox sits inside a 26 × 15 frame drawn 2 px left and 6 px above it. Both
    // shelled kinds draw exactly over their hitboxes.
    const Row rows[] = {
        {std::make_shared<CrabEnemy>(), 18, 9, -2, -6, 26, 15, {"idle", "walk", "attack"}},
        {std::make_shared<HermitCrabEnemy>(), 21, 15, 0, 0, 21, 15, shell},
        {std::make_shared<HermitCrabBossEnemy>(), 42, 30, 0, 0, 42, 30, shell},
    };
    for (const Row& row : rows) {
        AbstractEnemy& enemy = *row.enemy;
        SCOPED_TRACE(typeid(enemy).name());
        // Each kind starts in "walk" as soon as it is built.
        EXPECT_EQ(enemy.animation.name(), "walk");
        enemy.setPosition(100, 50);
        EXPECT_EQ(enemy.width, row.width);
        EXPECT_EQ(enemy.height, row.height);
        const auto bounds = enemy.drawBounds();
        EXPECT_DOUBLE_EQ(bounds.x, 100 + row.drawX);
        EXPECT_DOUBLE_EQ(bounds.y, 50 + row.drawY);
        EXPECT_DOUBLE_EQ(bounds.w, row.drawW);
        EXPECT_DOUBLE_EQ(bounds.h, row.drawH);
        for (const char* name : row.animations) {
            ASSERT_TRUE(enemy.animation.has(name)) << name;
            // Each animation is played from its start for one second, and every frame shown must
            // fall inside the strip.
            enemy.animation.play(name, true);
            for (int i = 0; i < 60; ++i) {
                ASSERT_GE(enemy.frame(), 0) << name;
                ASSERT_LT(enemy.frame(), enemy.frameCount()) << name;
                enemy.animation.update(DT);
            }
        }
    }
}

TEST_F(BeachKindsTest, AHermitCrabWithdrawsOnlyWhenItsHealthCrossesTheThresholdFromAbove) {
    struct Case {
        double before, damage;
        bool hides;
    };
    const Case cases[] = {
        {0.52, 0.04, true},  // 0.52 → 0.48 crosses 0.5
        {0.5, 0.02, false},  // starts on the threshold
        {0.6, 0.1, false},   // ends on it
        {0.48, 0.02, false}, // already below
        {0.9, 0.2, false},   // stays above
        {0.52, 0.6, false},  // the hit kills it: a dead crab does not withdraw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        auto crab = hermit();
        // The threshold is fixed at 0.5 so the cases below do not depend on the draw.
        crab->hideDamageThreshold = 0.5;
        crab->health = c.before;
        // hurt takes health off at once, unlike hit, so the withdrawal check runs inside this
        // call.
        crab->hurt(c.damage);
        EXPECT_NEAR(crab->health, c.before - c.damage, 1e-12);
        EXPECT_EQ(crab->hidden, c.hides);
        EXPECT_EQ(crab->animation.name(), c.hides ? "hide" : "walk");
    }
}

TEST_F(BeachKindsTest, HitsOnAHiddenHermitCrabAreDiscardedButStillHeatIt) {
    auto crab = hermit();
    // hide() withdraws the crab at once, without a threshold crossing or the walk running out.
    crab->hide();
    crab->hit(1.0);
    crab->update(DT);
    EXPECT_EQ(crab->health, 1);
    EXPECT_EQ(crab->damagePerSecond, 0) << "not kept for later";
    EXPECT_GT(crab->heat, 0);

    // Out of its shell again, no hit: the discarded damage never lands.
    crab->hideTimer = 0.01;
    ASSERT_GT(stepUntil(*crab, [&] { return !crab->hidden; }), 0);
    crab->update(DT);
    EXPECT_EQ(crab->health, 1);
}

TEST_F(BeachKindsTest, AHermitCrabWithdrawsByItselfOneToFiveSecondsAfterItWasPlaced) {
    for (const double u : {0.0, 0.25, 0.5, 0.999999}) {
        SCOPED_TRACE(u);
        auto crab = hermit(u);
        // The walk lasts 1 s at u = 0 and almost 5 s at u = 0.999999. Withdrawal may come up to
        // one step after the walk ends.
        const double walk = 1 + 4 * u;
        const double startX = crab->x;
        const int steps = stepUntil(*crab, [&] { return crab->hidden; });
        ASSERT_GT(steps, 0);
        EXPECT_GE(steps * DT, walk - 1e-9);
        EXPECT_LE(steps * DT, walk + DT + 1e-9);
        EXPECT_GT(crab->x, startX) << "it walked meanwhile";
        EXPECT_EQ(crab->animation.name(), "hide");
    }
    // Unscripted placements too.
    for (int i = 0; i < 20; ++i) {
        auto crab = std::make_shared<HermitCrabEnemy>();
        crab->reset(0, 0);
        const int steps = stepUntil(*crab, [&] { return crab->hidden; });
        // The limits are 1 s and 5 s in steps, plus one step for the update that notices the end
        // of the walk.
        EXPECT_GE(steps, 60);
        EXPECT_LE(steps, 301);
    }
}

TEST_F(BeachKindsTest, AHermitCrabStaysInItsShellUntilTheRevealHasEnded) {
    auto crab = hermit(0.0);
    ASSERT_GT(stepUntil(*crab, [&] { return crab->hidden; }), 0);
    // A walk of u = 0.0 lasts 1 s. The hide time that follows lies between 1 and 3 s.
    const double hideTime = crab->hideTimer;
    EXPECT_GT(hideTime, 1);
    EXPECT_LT(hideTime, 3);
    EXPECT_EQ(crab->velocity.x, 0);

    // Hidden: it stands, shows "hide" then "hidden", until the hide timer runs out.
    const double standX = crab->x;
    // The draw is read when the reveal begins, as startHideTimer = 1 + 4 × 0.5 = 3 shows.
    random->push(0.5); // the next walk: 3 s
    const int revealAt = stepUntil(*crab, [&] { return crab->animation.name() == "reveal"; });
    ASSERT_GT(revealAt, 0);
    // The reveal starts within one step of the hide time measured above.
    EXPECT_NEAR(revealAt * DT, hideTime, DT + 1e-9);
    EXPECT_EQ(crab->x, standX);
    EXPECT_NEAR(crab->startHideTimer, 3, 1e-9);

    // Revealing: still hidden, still standing, still immune; out once the five frames have shown.
    int revealSteps = 1;
    while (crab->hidden && revealSteps < 100) {
        // Without its shell, a hit of 1.0 would kill the crab in one update. Health staying at 1
        // shows the crab is still immune during the reveal.
        crab->hit(1.0);
        crab->update(DT);
        if (crab->hidden) {
            EXPECT_EQ(crab->animation.name(), "reveal");
            EXPECT_EQ(crab->x, standX);
            EXPECT_EQ(crab->health, 1);
        }
        ++revealSteps;
    }
    // The reveal lasts 5 / 12 s, which is 25 steps, so with the one-step head start the counter
    // stops at 26.
    EXPECT_EQ(revealSteps, 5 * 5 + 1) << "5 frames at 12 per second, then the step that sees it ended";
    EXPECT_EQ(crab->animation.name(), "idle");

    // The crab needs two updates after the reveal to move again.
    crab->update(DT);
    crab->update(DT);
    EXPECT_GT(crab->x, standX) << "walks again";
    EXPECT_EQ(crab->animation.name(), "walk");
}

TEST_F(BeachKindsTest, TheBossForwardsItsFrameDamageUnchangedAndKeepsItsHealth) {
    std::vector<double> damages;
    // The constructor takes a callback that receives the boss's damage in place of the boss losing
    // health.
    HermitCrabBossEnemy boss(0, 0, [&](double damage) { damages.push_back(damage); });
    // hurt passes 0.37 on at once. The hit reaches the callback only during update, scaled to 0.5
    // × (1 − 0.2) = 0.4.
    boss.hurt(0.37);
    boss.hit(0.5); // resistance 0.2: 0.4 a frame
    boss.update(DT);
    ASSERT_EQ(damages.size(), 2u);
    EXPECT_EQ(damages[0], 0.37);
    EXPECT_NEAR(damages[1], 0.4, 1e-12);
    EXPECT_EQ(boss.health, 1);
    EXPECT_TRUE(boss.alive);

    // While hidden, neither hurt nor hit reaches the callback.
    boss.hide();
    boss.hurt(0.5);
    boss.hit(0.5);
    boss.update(DT);
    EXPECT_EQ(damages.size(), 2u) << "in its shell it takes nothing";
}

TEST_F(BeachKindsTest, AKilledBossStaysDarkAndStillOnScreenWithoutExplosionOrScore) {
    int reports = 0;
    auto boss = std::make_shared<HermitCrabBossEnemy>(0, 0, [](double) {});
    groups.enemy->add(boss);
    boss->setKillCallback([&](int, int) { ++reports; }, 0);
    boss->setExplosionGroup(groups.explosion);
    // Thirty updates move the boss away from x = 0, so that staying still after death can be seen.
    for (int i = 0; i < 30; ++i)
        groups.enemy->update(DT);
    ASSERT_GT(boss->x, 0);

    // Killing the boss clears alive but leaves exists and visible set. It shows "hidden" and is
    // tinted down to 0.1 in each colour.
    boss->kill();
    EXPECT_FALSE(boss->alive);
    EXPECT_TRUE(boss->exists);
    EXPECT_TRUE(boss->visible);
    EXPECT_EQ(boss->animation.name(), "hidden");
    const auto& colour = boss->colorTransform();
    EXPECT_EQ(colour.redMultiplier, 0.1);
    EXPECT_EQ(colour.greenMultiplier, 0.1);
    EXPECT_EQ(colour.blueMultiplier, 0.1);
    EXPECT_EQ(colour.alphaMultiplier, 1);
    EXPECT_EQ(colour.redOffset, 0);

    const double x = boss->x;
    for (int i = 0; i < 120; ++i)
        groups.enemy->update(DT);
    EXPECT_EQ(boss->x, x) << "motionless";
    EXPECT_EQ(boss->animation.name(), "hidden");
    EXPECT_EQ(boss->colorTransform().redMultiplier, 0.1);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(groups.explosion->length(), 0u);
    // Because the dead boss still exists, it counts as not living yet is not handed out by
    // firstAvailable.
    EXPECT_EQ(groups.enemy->countLiving(), 0);
    EXPECT_EQ(groups.enemy->firstAvailable(), nullptr) << "not free for a recycle";
}

TEST_F(BeachKindsTest, AHideTimerThatLandsOnZeroStillBringsTheCrabOut) {
    auto crab = hermit();
    crab->hide();
    // A timer of exactly DT reaches 0 in one update, and zero alone is enough to start the reveal.
    crab->hideTimer = DT;
    crab->update(DT);
    EXPECT_EQ(crab->hideTimer, 0);
    EXPECT_EQ(crab->animation.name(), "reveal");
}

#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include "../PlayFixture.hpp"

#include <gtest/gtest.h>

#include <memory>

using brakmor::AbstractEnemy;

namespace {

class KindsTest : public playtest::AssetTest {};

} // namespace

TEST_F(KindsTest, EveryAnimationFrameExistsInTheKindsImage) {
    struct Row {
        std::shared_ptr<AbstractEnemy> enemy;
        const char* startsWith;
        std::vector<const char*> others;
    };
    const Row rows[] = {
        {std::make_shared<brakmor::BasicEnemy>(), "fly", {}},
        {std::make_shared<brakmor::LargeEnemy>(), "fly", {}},
        {std::make_shared<brakmor::MediumEnemy>(), "walk", {"idle", "attack"}},
        {std::make_shared<brakmor::FastEnemy>(), "walk", {"idle", "attack"}},
        {std::make_shared<brakmor::GiantBossEnemy>(), "walk", {"idle", "attack"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.startsWith);
        AbstractEnemy& enemy = *row.enemy;
        EXPECT_EQ(enemy.animation.name(), row.startsWith);
        // Step each animation through every frame: the shown frame stays inside the image.
        std::vector<const char*> names = row.others;
        names.push_back(row.startsWith);
        for (const char* name : names) {
            enemy.animation.play(name, true);
            for (int i = 0; i < 60; ++i) {
                ASSERT_GE(enemy.frame(), 0) << name;
                ASSERT_LT(enemy.frame(), enemy.frameCount()) << name;
                enemy.animation.update(1.0 / 60);
            }
        }
    }
}

TEST_F(KindsTest, EveryKindWalksAndAttacksAsItsTableSays) {
    struct Row {
        const char* kind;
        std::shared_ptr<AbstractEnemy> enemy;
        int value;
        double speed, resistance, attackDamage, attackCooldown;
        int frame;    // side of one frame of the image
        double drawn; // side of the sprite as drawn, and of its hitbox
    };
    const Row rows[] = {
        {"BasicEnemy", std::make_shared<brakmor::BasicEnemy>(), 1, 128, -1.5, 0.1, 0.5, 16, 16},
        {"MediumEnemy", std::make_shared<brakmor::MediumEnemy>(), 2, 128, 0.5, 0.1, 1.0, 16, 16},
        {"LargeEnemy", std::make_shared<brakmor::LargeEnemy>(), 3, 96, 0.8, 0.3, 0.6, 24, 24},
        {"FastEnemy", std::make_shared<brakmor::FastEnemy>(), 4, 200, 0.5, 0.2, 0.8, 16, 16},
        {"GiantBossEnemy", std::make_shared<brakmor::GiantBossEnemy>(), 2, 48, 0, 10, 2.0, 16, 128},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        AbstractEnemy& enemy = *row.enemy;
        EXPECT_EQ(enemy.value, row.value);
        EXPECT_EQ(enemy.speed, row.speed);
        EXPECT_EQ(enemy.resistance, row.resistance);
        EXPECT_EQ(enemy.attackDamage, row.attackDamage);
        EXPECT_EQ(enemy.attackCooldown, row.attackCooldown);
        EXPECT_EQ(enemy.frameWidth(), row.frame);
        EXPECT_EQ(enemy.frameHeight(), row.frame);
        EXPECT_EQ(enemy.width, row.drawn);
        EXPECT_EQ(enemy.height, row.drawn);

        // Placed and left alone, it walks right at its speed from the second step on (the first step
        // moves by the velocity that placing left, 0).
        enemy.reset(100, 200);
        enemy.update(1.0 / 60);
        EXPECT_EQ(enemy.x, 100);
        for (int i = 0; i < 60; ++i)
            enemy.update(1.0 / 60);
        EXPECT_NEAR(enemy.x, 100 + row.speed, 1e-9) << "one second of walking";
        EXPECT_EQ(enemy.y, 200);

        // Held in place (as a defence cell holds it), it attacks once per cooldown, the first time a
        // cooldown after it was placed.
        enemy.reset(100, 200);
        int attacks = 0;
        int firstAt = -1;
        for (int i = 1; i <= 600; ++i) {
            enemy.update(1.0 / 60);
            enemy.x = 100;
            if (enemy.attack()) {
                ++attacks;
                if (firstAt < 0)
                    firstAt = i;
            }
        }
        EXPECT_NEAR(firstAt, row.attackCooldown * 60, 1);
        EXPECT_NEAR(attacks, 10 / row.attackCooldown, 1) << "attacks in ten seconds";
    }
}

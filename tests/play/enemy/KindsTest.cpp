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

/*
 * Tests walking enemies stopped by a defence cell. They must halt flush against it, switch from
 * walking to idle and attack animations, and attack once per cooldown, while one queued behind a
 * held enemy only idles. The fixture sets an immovable 14×14 sprite at x 300 as the cell and keeps
 * enemies in a group. Its step() reproduces one play-screen frame, counting frames from 1 and
 * recording each attack with its frame. Tests log the animation shown every frame and compare
 * attack frames with each kind's cooldown in frames.
 */
#include "play/enemy/AbstractEnemy.hpp"
#include "play/enemy/CrabEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include "../PlayFixture.hpp"
#include "../event/beach/BeachFixture.hpp"

#include "engine/Group.hpp"
#include "engine/Sprite.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using brakmor::AbstractEnemy;

namespace {

// A fixed step of a sixtieth of a second, so 60 frames make one second and a cooldown in seconds
// times 60 gives frames.
constexpr double DT = 1.0 / 60;

/// Enemies walking into a defence cell, stepped as the play screen steps them: members update, then
/// enemies against defences (separating, attacks from the notify callback), then enemies against each
/// other with the enemies' own separating step.
class WalkerTest : public playtest::AssetTest {
protected:
    WalkerTest() {
        beachtest::installBeach(*engine::G().assets);
        shield = std::make_shared<engine::Sprite>(300, 100);
        shield->makeGraphic(14, 14);
        // The cell is immovable so that separating moves only the enemy, and the cell stays at x
        // 300, which the tests measure against.
        shield->immovable = true;
        shields.add(shield);
    }

    template <class Kind> std::shared_ptr<AbstractEnemy> walker(double x, double y = 100) {
        auto enemy = std::make_shared<Kind>();
        // The default y of 100 matches the cell's y, so an enemy placed to its left walks straight
        // into it.
        enemy->reset(x, y);
        enemies.add(enemy);
        return enemy;
    }

    void step() {
        ++frame;
        enemies.update(DT);
        shields.update(DT);
        auto& overlap = engine::G().overlap();
        // For every enemy overlapping the cell, touchingShield(true) is set before attack() is
        // asked. Each successful attack is stored with the current frame, which step() has already
        // incremented, so the first frame is 1.
        overlap.collide(enemies, shields, [this](engine::Object& e, engine::Object& s) {
            auto& enemy = static_cast<AbstractEnemy&>(e);
            enemy.touchingShield(true);
            if (enemy.attack()) {
                attacks.push_back({&enemy, frame});
                s.hurt(0); // the defence would take the damage here
            }
        });
        // Enemies against each other come last, after the cell has held the front one, and use
        // AbstractEnemy::separate as the separating step.
        overlap.check(enemies, enemies, nullptr, AbstractEnemy::separate);
    }

    struct Attack {
        AbstractEnemy* enemy;
        int frame;
    };

    engine::Group<AbstractEnemy> enemies;
    engine::Group<engine::Sprite> shields;
    std::shared_ptr<engine::Sprite> shield;
    std::vector<Attack> attacks;
    int frame = 0;
};

} // namespace

TEST_F(WalkerTest, AWalkerHeldByADefenceIdlesAndAttacksOncePerCooldown) {
    struct Kind {
        const char* name;
        // A pointer to one instantiation of the member template walker(), so a single loop can
        // build each kind through the fixture and add it to its group.
        std::shared_ptr<AbstractEnemy> (WalkerTest::*make)(double, double);
        int cooldownFrames;
    };
    const Kind kinds[] = {{"spider", &WalkerTest::walker<brakmor::MediumEnemy>, 60},
                          {"scarab", &WalkerTest::walker<brakmor::FastEnemy>, 48},
                          {"giant", &WalkerTest::walker<brakmor::GiantBossEnemy>, 120},
                          {"crab", &WalkerTest::walker<brakmor::CrabEnemy>, 90}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The group, the attack log and the frame count are all cleared, so each kind starts at
        // frame 0 alone with the cell.
        enemies.clear();
        attacks.clear();
        frame = 0;
        // Starting at x 150 makes the enemy walk a while before it reaches the cell at x 300.
        auto enemy = (this->*kind.make)(150, 100);
        int contact = -1;
        struct Shown {
            std::string name;
            int frame;
        };
        std::vector<Shown> shown;
        for (int i = 0; i < 600; ++i) {
            step();
            if (contact < 0 && enemy->isTouchingShield)
                contact = frame;
            // shown[k] holds the state after frame k + 1, so frame f is read at index f - 1.
            shown.push_back({enemy->animation.name(), enemy->animation.curFrame()});
        }
        ASSERT_GT(contact, 0);
        // Index contact - 2 is the frame before first contact, when the enemy must still be
        // walking.
        EXPECT_EQ(shown[static_cast<std::size_t>(contact - 2)].name, "walk");
        // The enemy's right edge equals the cell's left edge: touching, not overlapping.
        EXPECT_NEAR(enemy->x + enemy->width, shield->x, 1e-9) << "held against the cell";

        // After the first contact: never "walk" again, "attack" from its first frame on each attack, and
        // "idle" between two attacks.
        std::size_t next = 0;
        // This starts true, so the first attack after contact needs no idle frame before it.
        bool idleSinceAttack = true;
        for (int f = contact; f <= frame; ++f) {
            const Shown& now = shown[static_cast<std::size_t>(f - 1)];
            const bool attacked = next < attacks.size() && attacks[next].frame == f;
            if (attacked) {
                ++next;
                EXPECT_EQ(now.name, "attack") << "frame " << f;
                EXPECT_EQ(now.frame, 0) << "frame " << f;
                EXPECT_TRUE(idleSinceAttack) << "frame " << f;
                idleSinceAttack = false;
            } else if (f > contact) {
                EXPECT_NE(now.name, "walk") << "frame " << f;
            }
            // An attack frame clears the flag and any later idle frame sets it again, so two
            // attacks with no idle frame between them fail the check above.
            idleSinceAttack = idleSinceAttack || now.name == "idle";
        }

        // Attacks: never within the cooldown of being placed, then once per cooldown (a step later at most
        // when rounding leaves the timer a hair above 0).
        ASSERT_GE(attacks.size(), 3u);
        // The first attack cannot come sooner than a full cooldown after placing, e.g. frame 60 or
        // later for the spider.
        EXPECT_GE(attacks[0].frame, kind.cooldownFrames);
        for (std::size_t i = 1; i < attacks.size(); ++i) {
            const int gap = attacks[i].frame - attacks[i - 1].frame;
            EXPECT_GE(gap, kind.cooldownFrames) << i;
            // For the spider, gaps of 60 or 61 frames pass and anything else fails.
            EXPECT_LE(gap, kind.cooldownFrames + 1) << i;
        }
    }
}

TEST_F(WalkerTest, AWalkerQueuedBehindAHeldOneIdlesToo) {
    // The front enemy starts 90 px nearer the cell and reaches it first.
    auto front = walker<brakmor::MediumEnemy>(240);
    auto behind = walker<brakmor::MediumEnemy>(150);
    for (int i = 0; i < 200; ++i)
        step();
    EXPECT_NEAR(front->x + front->width, shield->x, 1e-9);
    // The rear enemy's right edge touches the front one's left edge.
    EXPECT_NEAR(behind->x + behind->width, front->x, 1e-9) << "queued, not pushed into the front one";
    for (int i = 0; i < 120; ++i) {
        step();
        EXPECT_EQ(behind->animation.name(), "idle") << i;
        EXPECT_NEAR(behind->x + behind->width, front->x, 1e-9) << i;
    }
    // Every recorded attack came from the front enemy, so the queued one never attacked.
    for (const Attack& attack : attacks)
        EXPECT_EQ(attack.enemy, front.get()) << "only the one at the cell attacks";
}

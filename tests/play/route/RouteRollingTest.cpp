/*
 * Tests how the route choice overlay rolls the options it deals to its buttons, with each raw draw
 * scripted through the fixture's random source. percent and pick turn a wanted roll into the raw
 * draw that produces it. as and symbolOf read back a cell's action and its button's label. Tests
 * either open the overlay and read the grid's cells, or call the option getters directly on a
 * state built over the run's objects. remaining() of 0 then shows that exactly the scripted draws
 * were consumed.
 */
#include "RouteFixture.hpp"

#include "engine/Text.hpp"
#include "play/AiTurret.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/action/AiTurretRouteAction.hpp"
#include "play/route/action/BuffsRouteAction.hpp"
#include "play/route/action/DefenceHealthRouteAction.hpp"
#include "play/route/action/DestroyDefenceRouteAction.hpp"
#include "play/route/action/RestoreDefenceRouteAction.hpp"
#include "play/route/action/ShuffleDefencesAction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace brakmor;

namespace {

using RouteRollingTest = routetest::RouteOverlayTest;

/// Raw draws for a float in (0, 100) and for a pick of one of `n` entries.
constexpr double percent(double value) {
    // For example, percent(50) is the draw 0.5, which reads back as 50 on the 0 to 100 scale.
    return value / 100;
}
constexpr double pick(int index, int n) {
    // Aims at the centre of the index's slice so that scaling and flooring cannot tip it into a
    // neighbour. For example, pick(1, 4) = 1.5 / 4 = 0.375, which lies inside [0.25, 0.5).
    return (index + 0.5) / n;
}

template <class T> std::shared_ptr<T> as(const std::shared_ptr<AbstractRouteAction>& action) {
    // Null when the action is of another type, so a test can assert on which kind was dealt.
    return std::dynamic_pointer_cast<T>(action);
}

std::string symbolOf(const RouteChoiceState& route, int x, int y) {
    // The button is found by its cell's id, and its label is taken to be a Text without a check.
    auto button = route.find<RouteChoiceButton>(RouteChoiceState::cellId(x, y));
    return std::static_pointer_cast<engine::Text>(button->label())->text();
}

TEST_F(RouteRollingTest, AnUnluckyRollDealsTheThreeOptionsByButtonPosition) {
    // The buttons of a first opening, in the grid's order: (-1, 0), (0, 1), (1, 0).
    script({percent(50), 0.5,         // unlucky (50 ≥ 10), r = n = 0.5
            percent(50), pick(0, 4),  // positive: a buff of enemy damage
            percent(50), pick(1, 4),  // negative: a debuff of laser damage
            percent(50),              // neutral: points
            pick(0, 3), pick(0, 2)}); // the shuffle keeps the order
    open();
    // Zero left over shows the opening drew exactly the nine scripted values, no more and no
    // fewer.
    EXPECT_EQ(random->remaining(), 0u);

    auto positive = as<BuffsRouteAction>(grid->get(-1, 0)->action);
    ASSERT_TRUE(positive);
    EXPECT_EQ(positive->type, RouteActionType::BUFF);
    // The enemy-damage figure is buffVal(-0.2, -0.05, 0.5), as checked in the math test at the
    // end.
    EXPECT_DOUBLE_EQ(positive->buffs.enemyDamage, -0.125);
    EXPECT_DOUBLE_EQ(positive->buffs.pointsBonus, -0.125);
    EXPECT_EQ(positive->buffs.laserDamage, 0);

    auto negative = as<BuffsRouteAction>(grid->get(0, 1)->action);
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->type, RouteActionType::DEBUFF);
    EXPECT_DOUBLE_EQ(negative->buffs.laserDamage, -0.125);
    EXPECT_DOUBLE_EQ(negative->buffs.pointsBonus, 0.2);

    auto neutral = as<BuffsRouteAction>(grid->get(1, 0)->action);
    ASSERT_TRUE(neutral);
    EXPECT_EQ(neutral->type, RouteActionType::NONE);
    // Matches 0.05 + 0.1 · r with r = 0.5, the points formula checked in the portal test below.
    EXPECT_DOUBLE_EQ(neutral->buffs.pointsBonus, 0.1);

    EXPECT_EQ(symbolOf(*route, -1, 0), "+");
    EXPECT_EQ(symbolOf(*route, 0, 1), "-");
    EXPECT_EQ(symbolOf(*route, 1, 0), "=");
}

TEST_F(RouteRollingTest, FullLuckMakesEveryOpeningLuckyRaisingRAndHalvingN) {
    buffs->luck = 1;
    script({0.999999, 0.8,            // lucky even at the top of the roll; r = 0.8 → 1, n = 0.5
            percent(24), pick(0, 3),  // positive: below 25, a defence option: the heal
            percent(30), pick(2, 4),  // negative: a debuff of enemy numbers
            percent(24),              // neutral: below 25, the shuffle
            pick(2, 3), pick(0, 2)}); // the shuffle swaps the first and the last
    open();
    EXPECT_EQ(random->remaining(), 0u);
    // The heal sits at (1, 0) and the shuffle at (-1, 0) because the shuffle draw pick(2, 3)
    // swapped the first and last options.
    auto heal = as<DefenceHealthRouteAction>(grid->get(1, 0)->action);
    ASSERT_TRUE(heal);
    EXPECT_DOUBLE_EQ(heal->percent, 0.5) << "buffVal(0.1, 0.5, r) with r raised to 1";
    auto harder = as<BuffsRouteAction>(grid->get(0, 1)->action);
    ASSERT_TRUE(harder);
    // 0.05 + 0.15 · 0.5 = 0.125.
    EXPECT_DOUBLE_EQ(harder->buffs.enemyQty, 0.125) << "buffVal(0.05, 0.2, n) with n = 0.5";
    EXPECT_DOUBLE_EQ(harder->buffs.pointsBonus, 0.2) << "buffVal(0.05, 0.2, r) with r = 1";
    EXPECT_TRUE(as<ShuffleDefencesAction>(grid->get(-1, 0)->action));
    EXPECT_EQ(symbolOf(*route, 1, 0), "+");
    EXPECT_EQ(symbolOf(*route, 0, 1), "-");
    EXPECT_EQ(symbolOf(*route, -1, 0), "=");
}

TEST_F(RouteRollingTest, EachGetterDrawsItsOwnDefenceChance) {
    RouteChoiceState route({}, context());
    // 100 living and 20 dead shields supply the counts that the destroy and restore quantities
    // scale.
    addShields(100, 20);
    const struct {
        bool lucky;
        double d;
        bool defence;
    } cases[] = {{false, 14.9, true}, {false, 15.1, false}, {true, 24.9, true}, {true, 25.1, false}};
    for (const auto& c : cases) {
        script({percent(c.d), pick(1, 2)});
        auto negative = route.getNegativeAction(c.lucky, 0.5, 0.5);
        EXPECT_EQ(as<DestroyDefenceRouteAction>(negative) != nullptr, c.defence) << c.d;
        script({percent(c.d)});
        auto neutral = route.getNeutralAction(c.lucky, 0.5);
        EXPECT_EQ(as<ShuffleDefencesAction>(neutral) != nullptr, c.defence) << c.d;
        // The negative getter gets two draws in every case and the neutral getter one, so an empty
        // script proves the negative getter consumes both whichever kind it returns.
        EXPECT_EQ(random->remaining(), 0u);
    }
    script({percent(1), pick(1, 2)});
    auto destroy = as<DestroyDefenceRouteAction>(route.getNegativeAction(false, 0.5, 0.2));
    ASSERT_TRUE(destroy);
    // 0.15 + 0.35 · 0.2 = 0.22, and 100 · 0.22 + 0.5 = 22.5 floors to 22.
    EXPECT_EQ(destroy->qty, 22) << "floor(100 · buffVal(0.15, 0.5, n = 0.2) + 0.5)";
    script({percent(1), pick(0, 2)});
    auto damage = as<DefenceHealthRouteAction>(route.getNegativeAction(false, 0.5, 0.2));
    ASSERT_TRUE(damage);
    EXPECT_DOUBLE_EQ(damage->percent, -0.42);
    script({percent(1), pick(1, 3)});
    auto restore = as<RestoreDefenceRouteAction>(route.getPositiveAction(false, 0.4, 0.2));
    ASSERT_TRUE(restore);
    // 0.15 + 0.35 · 0.4 = 0.29, and 20 · 0.29 + 0.5 = 6.3 floors to 6.
    EXPECT_EQ(restore->qty, 6) << "floor(20 · buffVal(0.15, 0.5, r = 0.4) + 0.5)";
}

TEST_F(RouteRollingTest, TheTurretIsOneKindInThreeUntilTwoTurretsLive) {
    RouteChoiceState route({}, context());
    // With weights 1, 1, 1 a draw of 0.9 lands on the turret.
    script({percent(1), 0.9});
    auto turret = as<AiTurretRouteAction>(route.getPositiveAction(false, 0.5, 0.25));
    ASSERT_TRUE(turret);
    // (1 - 0.25) · 0.4 - 0.5 = 0.3 - 0.5 = -0.2: the turret costs points, and less so the smaller
    // n is.
    EXPECT_DOUBLE_EQ(turret->pointsBuff.pointsBonus, (1 - 0.25) * 0.4 - 0.5);

    turrets->add(std::make_shared<AiTurret>(828, 120, enemies));
    script({percent(1), 0.9});
    // With one living turret the same 0.9 draw still lands on the turret.
    EXPECT_TRUE(as<AiTurretRouteAction>(route.getPositiveAction(false, 0.5, 0.25))) << "one turret lives";

    turrets->add(std::make_shared<AiTurret>(828, 360, enemies));
    // With two living turrets, draws spread across the whole range all yield a BUFF and never a
    // turret.
    for (double u : {0.0, 0.3, 0.6, 0.9, 0.999}) {
        script({percent(1), u});
        auto option = route.getPositiveAction(false, 0.5, 0.25);
        EXPECT_FALSE(as<AiTurretRouteAction>(option)) << u;
        EXPECT_EQ(option->type, RouteActionType::BUFF);
    }
}

TEST_F(RouteRollingTest, TheBuffTablesUseTheirOwnRatios) {
    RouteChoiceState route({}, context());
    const double r = 0.2, n = 0.6;
    script({percent(90), pick(1, 4)});
    auto laser = as<BuffsRouteAction>(route.getPositiveAction(false, r, n));
    ASSERT_TRUE(laser);
    // With r = 0.2 this is 0.08. Its points cost -0.3 + 0.2 · 0.4 = -0.22 uses 1 - n, while the
    // cooldown buff's cost uses n itself.
    EXPECT_DOUBLE_EQ(laser->buffs.laserDamage, 0.05 + 0.15 * r);
    EXPECT_DOUBLE_EQ(laser->buffs.pointsBonus, -0.3 + 0.2 * (1 - n));
    script({percent(90), pick(3, 4)});
    auto cooldown = as<BuffsRouteAction>(route.getPositiveAction(false, r, n));
    ASSERT_TRUE(cooldown);
    EXPECT_DOUBLE_EQ(cooldown->buffs.laserCooldown, -0.2 + 0.15 * r);
    EXPECT_DOUBLE_EQ(cooldown->buffs.pointsBonus, -0.2 + 0.15 * n);
    script({percent(90), pick(0, 4)});
    auto damage = as<BuffsRouteAction>(route.getNegativeAction(false, r, n));
    ASSERT_TRUE(damage);
    // Negative buffs scale their effect by n and their points reward by r: 0.05 + 0.15 · 0.6 =
    // 0.14 damage for 0.05 + 0.15 · 0.2 = 0.08 points.
    EXPECT_DOUBLE_EQ(damage->buffs.enemyDamage, 0.05 + 0.15 * n);
    EXPECT_DOUBLE_EQ(damage->buffs.pointsBonus, 0.05 + 0.15 * r);
    script({percent(90), pick(3, 4)});
    auto drain = as<BuffsRouteAction>(route.getNegativeAction(false, r, n));
    ASSERT_TRUE(drain);
    EXPECT_DOUBLE_EQ(drain->buffs.laserCooldown, 0.05 + 0.15 * n);
}

TEST_F(RouteRollingTest, TheFirstOpeningShowsPlusMinusAndEqualsOnceEachWhateverIsRolled) {
    addShields(150, 30);
    // Luck cycles through 0, 0.5 and 1 across 40 seeds.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        random->seed(seed);
        buffs->luck = (seed % 3) * 0.5;
        // Each round gets a fresh grid, so every opening is a first one with the same three
        // buttons.
        grid = std::make_shared<ChoiceGrid>();
        open();
        std::vector<std::string> symbols{symbolOf(*route, -1, 0), symbolOf(*route, 0, 1),
                                         symbolOf(*route, 1, 0)};
        std::sort(symbols.begin(), symbols.end());
        EXPECT_EQ(symbols, (std::vector<std::string>{"+", "-", "="})) << "seed " << seed;
        // Closing and stepping clears the overlay before the next round opens another.
        play->closeOverlay();
        host.step();
    }
}

TEST_F(RouteRollingTest, APortalOffersTheDeadEndAndTakesItsPositionsOptionOutOfPlay) {
    // (-2, 0)... a portal left of the reachable cells comes first in the grid's order.
    grid->get(-3, 0)->state = ChoiceState::PORTAL;
    script({percent(50), 0.5, percent(50), pick(0, 4), percent(50), pick(0, 4), percent(50), pick(0, 3),
            pick(0, 2)});
    open();
    // Every portal cell receives the one shared PORTAL_ACTION object rather than a rolled option.
    EXPECT_EQ(grid->get(-3, 0)->action, RouteChoiceState::PORTAL_ACTION);
    EXPECT_EQ(symbolOf(*route, -3, 0), "?");
    // The portal's position uses up options[0], the positive one, so (-1, 0) receives the negative
    // options[1].
    EXPECT_EQ(grid->get(-1, 0)->action->type, RouteActionType::DEBUFF) << "options[1]";
    EXPECT_EQ(grid->get(0, 1)->action->type, RouteActionType::NONE) << "options[2]";
    // (1, 0) is the fourth button: an extra neutral option, rolled after the three.
    EXPECT_TRUE(grid->get(1, 0)->action);
    EXPECT_EQ(grid->get(1, 0)->action->type, RouteActionType::NONE);
    EXPECT_EQ(symbolOf(*route, 1, 0), "=");

    auto portal = RouteChoiceState::PORTAL_ACTION;
    EXPECT_EQ(portal->type, RouteActionType::PORTAL);
    // Taking the portal adds 2.0 to the points bonus and leaves enemy damage and luck untouched.
    EXPECT_DOUBLE_EQ(portal->buffs.pointsBonus, 2.0);
    EXPECT_EQ(portal->buffs.enemyDamage, 0);
    EXPECT_EQ(portal->buffs.luck, 0);
}

TEST_F(RouteRollingTest, EveryButtonBeyondTheThreeOptionsGetsANeutralOptionOfItsOwn) {
    grid->get(-5, 0)->state = ChoiceState::PORTAL;
    grid->get(-3, 0)->state = ChoiceState::PORTAL;
    // Buttons: (-5, 0) and (-3, 0) portals, then (-1, 0), (0, 1) and (1, 0).
    script({percent(50), 0.4, percent(50), pick(0, 4), percent(50), pick(0, 4), percent(50), pick(0, 3),
            pick(0, 2),
            percent(5),    // (0, 1): the shuffle
            percent(60)}); // (1, 0): points
    open();
    EXPECT_EQ(random->remaining(), 0u);
    EXPECT_EQ(grid->get(-5, 0)->action, RouteChoiceState::PORTAL_ACTION);
    EXPECT_EQ(grid->get(-3, 0)->action, RouteChoiceState::PORTAL_ACTION);
    EXPECT_EQ(grid->get(-1, 0)->action->type, RouteActionType::NONE) << "options[2]";
    EXPECT_TRUE(as<ShuffleDefencesAction>(grid->get(0, 1)->action));
    auto points = as<BuffsRouteAction>(grid->get(1, 0)->action);
    ASSERT_TRUE(points);
    // r comes from the second draw, 0.4, so 0.05 + 0.1 · 0.4 = 0.09.
    EXPECT_DOUBLE_EQ(points->buffs.pointsBonus, 0.05 + 0.1 * 0.4);
    // The extra neutral option is a separate object from the one dealt as options[2].
    EXPECT_NE(grid->get(1, 0)->action, grid->get(-1, 0)->action);
}

TEST_F(RouteRollingTest, EachOpeningRollsAnewAndOverwritesTheOfferedCells) {
    open();
    auto first = grid->get(1, 0)->action;
    play->closeOverlay();
    host.step();
    open();
    // The second opening puts a new action object in (1, 0) instead of keeping the first one.
    EXPECT_NE(grid->get(1, 0)->action, first);
    EXPECT_TRUE(grid->get(1, 0)->action);
}

TEST(RouteRollingMath, BuffValGoesFromMinToMaxByRatio) {
    // The values fit min + (max - min) · ratio: -0.2 + 0.15 · 0.5 = -0.125, and ratios of 0 and 1
    // give the bounds exactly.
    EXPECT_DOUBLE_EQ(RouteChoiceState::buffVal(-0.2, -0.05, 0.5), -0.125);
    EXPECT_DOUBLE_EQ(RouteChoiceState::buffVal(0.1, 0.3, 0.5), 0.2);
    EXPECT_DOUBLE_EQ(RouteChoiceState::buffVal(0.05, 0.15, 0), 0.05);
    EXPECT_DOUBLE_EQ(RouteChoiceState::buffVal(0.05, 0.15, 1), 0.15);
}

} // namespace

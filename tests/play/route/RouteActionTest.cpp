/*
 * Checks route actions applied to the RouteContext built by the route fixture, which holds buffs,
 * shields, turrets, enemies and a scriptable random source. Each action has a type that fixes its
 * symbol and title, and a description that, except for the shuffle, ends with its points line. Its
 * `apply` changes the context and adds the action's points bonus to the run's buffs. The destroy
 * and restore actions fix their cell count when they are constructed, from the group they are
 * given, and draw their cells through the shuffled order at apply time.
 */
#include "RouteFixture.hpp"

#include "play/AiTurret.hpp"
#include "play/route/action/AiTurretRouteAction.hpp"
#include "play/route/action/BuffsRouteAction.hpp"
#include "play/route/action/DefenceHealthRouteAction.hpp"
#include "play/route/action/DestroyDefenceRouteAction.hpp"
#include "play/route/action/RestoreDefenceRouteAction.hpp"
#include "play/route/action/ShuffleDefencesAction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace brakmor;

namespace {

using RouteActionTest = routetest::RouteTest;

/// The last line of a text.
std::string lastLine(const std::string& text) {
    // A text with no newline is its own last line.
    const auto cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

// Living count of a group, never reported below zero.
int living(const RouteContext::ShieldGroup& group) {
    return std::max(group.countLiving(), 0);
}

TEST_F(RouteActionTest, EachTypeHasItsSymbolAndTitle) {
    const struct {
        RouteActionType type;
        const char* symbol;
        const char* title;
    } cases[] = {
        {RouteActionType::BUFF, "+", "Easier route"},
        {RouteActionType::DEBUFF, "-", "Harder route"},
        {RouteActionType::NONE, "=", "Neutral route"},
        {RouteActionType::PORTAL, "?", "Dead end"},
    };
    for (const auto& c : cases) {
        BuffsRouteAction action(c.type, Buffs());
        EXPECT_EQ(action.symbol(), c.symbol);
        EXPECT_EQ(action.title(), c.title);
    }
}

// Each `apply` adds the action's set onto the run's buffs. Applying the debuff twice moves
// enemyDamage from 1 to 1 + 2·0.15 = 1.3 and pointsBonus from 2.0 to 2.0 + 2·0.1 = 2.2. Fields the
// set leaves alone keep their neutral values: 1 for the multipliers and 0 for luck.
TEST_F(RouteActionTest, ABuffActionDescribesItsSetAndAddsItOnEveryApply) {
    BuffsRouteAction points(RouteActionType::PORTAL, Buffs().withPointsBonus(2.0));
    EXPECT_EQ(points.description(), "Points bonus +200%");
    points.apply(context());
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, 2.0);
    EXPECT_EQ(buffs->enemyDamage, 1);
    EXPECT_EQ(buffs->laserDamage, 1);
    EXPECT_EQ(buffs->enemyQty, 1);
    EXPECT_EQ(buffs->laserCooldown, 1);
    EXPECT_EQ(buffs->luck, 0);

    BuffsRouteAction harder(RouteActionType::DEBUFF, Buffs(0.15, 0, 0, 0).withPointsBonus(0.1));
    EXPECT_EQ(harder.description(), "Defence strength -15%\nPoints bonus +10%");
    harder.apply(context());
    harder.apply(context());
    EXPECT_DOUBLE_EQ(buffs->enemyDamage, 1.3);
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, 2.2);
}

// Turrets are placed in the order they are applied: the first at (828, 120) above the main turret,
// the next at (828, 360) below it. The second turret targets the fixture's enemies, and the two
// bonuses add up to -0.5 − 0.1 = -0.6.
TEST_F(RouteActionTest, AnAiTurretGoesAboveTheMainTurretFirstThenBelow) {
    AiTurretRouteAction strongest(1), weakest(0);
    EXPECT_EQ(strongest.type, RouteActionType::BUFF);
    EXPECT_DOUBLE_EQ(strongest.pointsBuff.pointsBonus, -0.5);
    EXPECT_DOUBLE_EQ(weakest.pointsBuff.pointsBonus, -0.1);
    EXPECT_EQ(weakest.description(), "An automatic turret joins your defence.\nPoints bonus -10%");

    strongest.apply(context());
    weakest.apply(context());
    ASSERT_EQ(turrets->countLiving(), 2);
    EXPECT_EQ(turrets->at(0)->turretRay.a->x, 828);
    EXPECT_EQ(turrets->at(0)->turretRay.a->y, 120);
    EXPECT_EQ(turrets->at(1)->turretRay.a->x, 828);
    EXPECT_EQ(turrets->at(1)->turretRay.a->y, 360);
    EXPECT_EQ(turrets->at(1)->enemy, enemies);
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, -0.6);
}

// A heal of 0.3 is a BUFF costing -0.18 points, and damage of 0.3 is a DEBUFF paying +0.51.
// Healing adds to health up to 1: 0.8 + 0.3 becomes 1, and 0.5 + 0.3 becomes 0.8.
TEST_F(RouteActionTest, DefenceHealthHealsOrHurtsEveryLivingCellUnderTheCellsRules) {
    DefenceHealthRouteAction heal(0.3), damage(-0.3);
    EXPECT_EQ(heal.type, RouteActionType::BUFF);
    EXPECT_DOUBLE_EQ(heal.pointsBuff.pointsBonus, -0.18);
    EXPECT_EQ(heal.description(), "Repairs every shield cell by 30%.\nPoints bonus -18%");
    EXPECT_EQ(damage.type, RouteActionType::DEBUFF);
    EXPECT_DOUBLE_EQ(damage.pointsBuff.pointsBonus, 0.51);
    EXPECT_EQ(damage.description(), "Every shield cell takes damage: -30% health.\nPoints bonus +51%");

    auto worn = addShield(0, 0, 0.8), weak = addShield(0, 16, 0.5), dead = addShield(0, 32, 0);
    heal.apply(context());
    EXPECT_DOUBLE_EQ(worn->health, 1);
    EXPECT_DOUBLE_EQ(weak->health, 0.8);
    EXPECT_FALSE(dead->alive) << "dead cells are not healed";
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, -0.18);

    // The heal started each cell's immunity: a hit right after it is ignored.
    damage.apply(context());
    EXPECT_DOUBLE_EQ(weak->health, 0.8);

    // This cell was added after the heal and so is not immune. It drops from 0.2 below zero and
    // dies, and the second damage apply adds its 0.51 again.
    auto frail = addShield(0, 48, 0.2);
    damage.apply(context());
    EXPECT_FALSE(frail->alive);
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, -0.18 + 0.51 * 2);
}

// `qty` is rounded from the fraction and the group's size at construction: 180 · 0.25 = 45. The
// bonus here is 0.3, and 0.6 for a fraction of 0.5.
TEST_F(RouteActionTest, DestroyFixesItsCountWhenMadeAndKillsAtMostTheCellsThatLive) {
    addShields(180, 0);
    DestroyDefenceRouteAction destroy(0.25, *shields);
    EXPECT_EQ(destroy.type, RouteActionType::DEBUFF);
    EXPECT_EQ(destroy.qty, 45);
    EXPECT_DOUBLE_EQ(destroy.pointsBuff.pointsBonus, 0.3);
    EXPECT_EQ(destroy.description(), "Shield cells destroyed: 45\nPoints bonus +30%");

    destroy.apply(context());
    EXPECT_EQ(living(*shields), 135);
    EXPECT_EQ(shields->countDead(), 45);

    // Made while 20 live (qty 10), applied when 2 live: both go.
    auto few = std::make_shared<RouteContext::ShieldGroup>();
    for (int i = 0; i < 20; ++i)
        few->add(std::make_shared<routetest::TestShield>(0, i));
    // The count is fixed now at 20 · 0.5 = 10. Killing and reviving afterwards does not change it,
    // so `apply` can find only two living cells.
    DestroyDefenceRouteAction big(0.5, *few);
    EXPECT_EQ(big.qty, 10);
    few->forEach([](const auto& cell) { cell->kill(); });
    few->at(3)->revive();
    few->at(7)->revive();
    // This context carries only the buffs and the small group. Its other three members are null.
    big.apply({buffs, few, nullptr, nullptr, nullptr});
    EXPECT_EQ(few->countLiving(), 0);
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, 0.3 + 0.6);
}

// `qty` is taken from the dead cells at construction: 10 · 0.15 = 1.5, rounded to 2. So 170 living
// become 172, and every revived cell comes back at full health.
TEST_F(RouteActionTest, RestoreRevivesDeadCellsWithFullHealthAndPaysEvenWithNoneDead) {
    addShields(170, 10);
    RestoreDefenceRouteAction restore(0.15, *shields);
    EXPECT_EQ(restore.type, RouteActionType::BUFF);
    EXPECT_EQ(restore.qty, 2);
    EXPECT_DOUBLE_EQ(restore.pointsBuff.pointsBonus, -0.12);
    EXPECT_EQ(restore.description(), "Shield cells rebuilt: 2\nPoints bonus -12%");
    restore.apply(context());
    EXPECT_EQ(living(*shields), 172);
    shields->forEachAlive([](const auto& cell) { EXPECT_EQ(cell->health, 1); });

    RouteContext::ShieldGroup whole;
    whole.add(std::make_shared<routetest::TestShield>(0, 0));
    // A group with no dead cells gives `qty` 0. The apply then revives nothing but still adds its
    // -0.4 bonus.
    RestoreDefenceRouteAction none(0.5, whole);
    EXPECT_EQ(none.qty, 0);
    none.apply(context());
    EXPECT_EQ(living(*shields), 172);
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, -0.12 - 0.4);
}

TEST_F(RouteActionTest, DestroyAndRestorePickTheirCellsByTheForwardShuffle) {
    auto a = addShield(0, 0), b = addShield(0, 16), c = addShield(0, 32);
    DestroyDefenceRouteAction destroy(0.34, *shields); // floor(3 · 0.34 + 0.5) = 1
    ASSERT_EQ(destroy.qty, 1);
    // Shuffle of [a, b, c]: i = 0 swaps with int(0, 2) = floor(0.9 · 3) = 2 → [c, b, a]; then i = 1 stays.
    script({0.9, 0.0});
    destroy.apply(context());
    EXPECT_FALSE(c->alive);
    EXPECT_TRUE(a->alive);
    EXPECT_TRUE(b->alive);
    // Two draws cover a three-cell shuffle, one each for i = 0 and i = 1. None is left, so apply
    // took exactly that many.
    EXPECT_EQ(random->remaining(), 0u);
}

// With two cells the shuffle needs one draw of int(0, 1). A 1 swaps the positions of the two
// cells, the dead one included, while their order in the group stays the same.
TEST_F(RouteActionTest, ShuffleSwapsTwoCellsHalfTheTimeAndLeavesOneAlone) {
    EXPECT_EQ(ShuffleDefencesAction().type, RouteActionType::NONE);
    EXPECT_EQ(ShuffleDefencesAction().description(), "Your shield cells swap places.");

    auto a = addShield(694, 1), b = addShield(710, 17, 0);
    ShuffleDefencesAction shuffle;
    script({0.2}); // int(0, 1) = 0: the order stays
    shuffle.apply(context());
    EXPECT_EQ(a->x, 694);
    EXPECT_EQ(b->x, 710);
    script({0.7}); // int(0, 1) = 1: the two swap places, the dead one too
    shuffle.apply(context());
    EXPECT_EQ(a->x, 710);
    EXPECT_EQ(a->y, 17);
    EXPECT_EQ(b->x, 694);
    EXPECT_EQ(b->y, 1);
    EXPECT_EQ(shields->at(0), a) << "the group's order stays";
    EXPECT_DOUBLE_EQ(buffs->pointsBonus, 0) << "no points bonus";

    auto one = std::make_shared<RouteContext::ShieldGroup>();
    auto only = one->add(std::make_shared<routetest::TestShield>(5, 6));
    // A group of one cell takes no draw at all, which is checked by comparing the draw count
    // before and after.
    const auto draws = random->draws();
    shuffle.apply({buffs, one, nullptr, nullptr, nullptr});
    EXPECT_EQ(only->x, 5);
    EXPECT_EQ(random->draws(), draws);
}

// Sorting both position lists shows that the positions were only permuted among the 66 cells,
// while the unsorted comparison shows that they did move.
TEST_F(RouteActionTest, ShuffleMovesEveryCellToAnotherCellsPlace) {
    addShields(60, 6);
    std::vector<std::pair<double, double>> before;
    shields->forEach([&](const auto& cell) { before.emplace_back(cell->x, cell->y); });
    ShuffleDefencesAction().apply(context());
    std::vector<std::pair<double, double>> after;
    shields->forEach([&](const auto& cell) { after.emplace_back(cell->x, cell->y); });
    EXPECT_NE(after, before);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "places are exchanged, never lost or doubled";
}

// `rfind(prefix, 0)` can match only at index 0, so comparing the result with 0 tests that the last
// line starts with the prefix.
TEST_F(RouteActionTest, EveryDescriptionButTheShufflesEndsWithItsPointsLine) {
    addShields(10, 10);
    const std::shared_ptr<AbstractRouteAction> actions[] = {
        std::make_shared<AiTurretRouteAction>(0.5), std::make_shared<DefenceHealthRouteAction>(0.2),
        std::make_shared<DefenceHealthRouteAction>(-0.2),
        std::make_shared<DestroyDefenceRouteAction>(0.3, *shields),
        std::make_shared<RestoreDefenceRouteAction>(0.3, *shields)};
    for (const auto& action : actions)
        EXPECT_EQ(lastLine(action->description()).rfind("Points bonus ", 0), 0u) << action->description();
}

} // namespace

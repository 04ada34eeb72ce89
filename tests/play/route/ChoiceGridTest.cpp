/*
 * Checks ChoiceGrid, a map of Choice cells on a triangular grid keyed by (x, y). Each cell points
 * up or down by the parity of x + y and has three neighbours, returned by `getNeighbors` as left,
 * right and vertical. `choose` marks a cell CHOSEN and records it in `lastChosen`. It also
 * disables the other cells that were on offer and offers the new cell's neighbours, as AVAILABLE
 * or as PORTAL. Cells are created lazily by `get` and kept as shared objects, so pointers stay
 * valid and the grid's iterator sees newly made ones.
 */
#include "play/route/ChoiceGrid.hpp"
#include "play/route/action/BuffsRouteAction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

using brakmor::Choice;
using brakmor::ChoiceGrid;
using brakmor::ChoiceState;
using brakmor::ChoiceType;

namespace {

using Cells = std::map<std::pair<int, int>, ChoiceState>;

/// Every cell the grid holds, by (x, y), through its iterator; fails on a cell visited twice.
Cells cellsOf(const ChoiceGrid& grid) {
    // Collects every cell into a map keyed by position. `emplace` returns false for a key already
    // present, which is how a cell visited twice is caught.
    Cells cells;
    for (auto it = grid.iterator(); it.hasNext();) {
        auto cell = it.next();
        EXPECT_TRUE(cells.emplace(std::pair{cell->x, cell->y}, cell->state).second)
            << "visited twice: " << cell->x << "," << cell->y;
    }
    return cells;
}

// A fresh grid already has the start cell chosen and its three neighbours offered. It also holds
// six UNAVAILABLE cells, the other neighbours of those three, which the portal check created when
// it looked at them.
TEST(ChoiceGridTest, ANewGridHoldsTheStartCellItsThreeNeighboursAndTheSixCellsTheirTestMade) {
    ChoiceGrid grid;
    const Cells expected{
        {{0, 0}, ChoiceState::CHOSEN},       {{-1, 0}, ChoiceState::AVAILABLE},
        {{1, 0}, ChoiceState::AVAILABLE},    {{0, 1}, ChoiceState::AVAILABLE},
        {{-2, 0}, ChoiceState::UNAVAILABLE}, {{-1, -1}, ChoiceState::UNAVAILABLE},
        {{2, 0}, ChoiceState::UNAVAILABLE},  {{1, -1}, ChoiceState::UNAVAILABLE},
        {{-1, 1}, ChoiceState::UNAVAILABLE}, {{1, 1}, ChoiceState::UNAVAILABLE},
    };
    EXPECT_EQ(cellsOf(grid), expected);
    ASSERT_TRUE(grid.lastChosen);
    EXPECT_EQ(grid.lastChosen, grid.get(0, 0));
    EXPECT_TRUE(grid.lastChosen->up);
    EXPECT_EQ(grid.lastChosen->type, ChoiceType::DARK);
    EXPECT_FALSE(grid.lastChosen->action);
}

// (1, 0) points down, so its neighbours are (0, 0), (2, 0) and the cell above it, (1, -1). The two
// new ones become AVAILABLE, and the other two cells that were on offer before the pick become
// DISABLED.
TEST(ChoiceGridTest, ChoosingARightNeighbourDisablesTheOthersAndOpensItsOwnNeighbours) {
    ChoiceGrid grid;
    grid.choose(1, 0);
    EXPECT_EQ(grid.lastChosen, grid.get(1, 0));
    EXPECT_EQ(grid.get(1, 0)->state, ChoiceState::CHOSEN);
    EXPECT_EQ(grid.get(0, 0)->state, ChoiceState::CHOSEN);
    EXPECT_EQ(grid.get(-1, 0)->state, ChoiceState::DISABLED);
    EXPECT_EQ(grid.get(0, 1)->state, ChoiceState::DISABLED);
    EXPECT_EQ(grid.get(2, 0)->state, ChoiceState::AVAILABLE);
    EXPECT_EQ(grid.get(1, -1)->state, ChoiceState::AVAILABLE);
}

// The expected regions fit rings three wide by straight-line distance from the start. For example,
// (-4, 3) lies 5 away, in the second ring (SNOW), while (8, 8) lies about 11.3 away, in the fourth
// ring (SAND). The extreme coordinates land in BOSS.
TEST(ChoiceGridTest, RegionsAreRingsOfThreeCellsAroundTheStart) {
    const struct {
        int x, y;
        ChoiceType type;
    } cases[] = {
        {0, 0, ChoiceType::DARK},          {2, 2, ChoiceType::DARK},
        {3, 0, ChoiceType::SNOW},          {-4, 3, ChoiceType::SNOW},
        {0, -6, ChoiceType::GRASS},        {8, 8, ChoiceType::SAND},
        {12, 0, ChoiceType::BOSS},         {-9, -9, ChoiceType::BOSS},
        {0, 2147483647, ChoiceType::BOSS}, {-2147483647 - 1, 0, ChoiceType::BOSS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChoiceGrid::getRegion(c.x, c.y), c.type) << c.x << "," << c.y;
        // A fresh grid per case makes `get` create the cell, so the check covers the type given at
        // creation and not only the static function.
        ChoiceGrid grid;
        EXPECT_EQ(grid.get(c.x, c.y)->type, c.type) << c.x << "," << c.y;
    }
}

// Parity is checked on negative sums too. (-1, -1) sums to -2 and points up, while (0, -3) sums to
// -3 and points down.
TEST(ChoiceGridTest, CellsPointUpWhenTheirCoordinatesAddUpToAnEvenNumberAlsoBelowZero) {
    ChoiceGrid grid;
    EXPECT_FALSE(grid.get(-1, 0)->up);
    EXPECT_TRUE(grid.get(-1, -1)->up);
    EXPECT_FALSE(grid.get(0, -3)->up);
    EXPECT_TRUE(grid.get(-5, 7)->up);
    // The vertical neighbour follows the parity: below an up cell, above a down cell.
    EXPECT_EQ(grid.getNeighbors(-1, -1)[2], grid.get(-1, 0));
    EXPECT_EQ(grid.getNeighbors(-1, 0)[2], grid.get(-1, -1));
    EXPECT_EQ(grid.getNeighbors(-1, 0)[0], grid.get(-2, 0));
    EXPECT_EQ(grid.getNeighbors(-1, 0)[1], grid.get(0, 0));
}

// At each corner, the chosen cell must have three distinct neighbours that all point the other way
// and all have become AVAILABLE. Each neighbour must list the chosen cell among its own neighbours
// exactly once, so stepping out and back across the int range always returns to the same cell.
TEST(ChoiceGridTest, AtTheEndsOfTheIntRangeNeighboursWrapAroundAndNameEachOtherBack) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::pair<int, int> corners[] = {{kMax, 0},    {kMin, 0},    {0, kMax},    {0, kMin}, {kMax, kMax},
                                           {kMin, kMin}, {kMax, kMin}, {kMin, kMax}, {kMax, 1}};
    for (const auto& [x, y] : corners) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        ChoiceGrid grid;
        grid.choose(x, y);
        const auto cell = grid.get(x, y);
        const auto around = grid.getNeighbors(x, y);
        std::set<std::pair<int, int>> places;
        for (const auto& n : around) {
            places.insert({n->x, n->y});
            EXPECT_NE(n->up, cell->up) << "neighbours point the other way";
            EXPECT_EQ(n->state, ChoiceState::AVAILABLE);
            const auto back = grid.getNeighbors(n->x, n->y);
            EXPECT_EQ(std::count(back.begin(), back.end(), cell), 1) << n->x << "," << n->y;
        }
        EXPECT_EQ(places.size(), 3u);
        EXPECT_EQ(grid.lastChosen, cell);
        // Every corner lies far outside the inner rings, so its region is BOSS.
        EXPECT_EQ(cell->type, ChoiceType::BOSS);
    }
    // One step right of the largest column is the smallest; one step below the largest row the smallest.
    ChoiceGrid grid;
    EXPECT_EQ(grid.getNeighbors(kMax, 0)[1], grid.get(kMin, 0));
    EXPECT_EQ(grid.getNeighbors(kMin, 0)[0], grid.get(kMax, 0));
    EXPECT_EQ(grid.getNeighbors(1, kMax)[2], grid.get(1, kMin)) << "(1, kMax) points up: its flat side below";
    EXPECT_EQ(grid.getNeighbors(1, kMin)[2], grid.get(1, kMax));
}

// `grid.map` has one entry per column. A cell in a new column (x = 40) adds exactly one entry, and
// a second `get` returns the same object instead of making another.
TEST(ChoiceGridTest, CellsAreStableObjectsAndNewOnesJoinTheIteration) {
    ChoiceGrid grid;
    auto cell = grid.get(1, 0);
    auto action =
        std::make_shared<brakmor::BuffsRouteAction>(brakmor::RouteActionType::NONE, brakmor::Buffs());
    cell->action = action;
    // Only columns are counted here. The fresh grid's ten cells share columns -2 to 2, so the
    // column count changes only when a new x is first used.
    const std::size_t columns = grid.map.size();
    auto far = grid.get(40, -7);
    EXPECT_EQ(grid.map.size(), columns + 1);
    EXPECT_EQ(grid.get(40, -7), far);
    // Growing the map keeps the earlier cells where they were.
    for (int x = -30; x < 30; ++x)
        grid.get(x, x);
    EXPECT_EQ(grid.get(1, 0), cell);
    EXPECT_EQ(grid.get(1, 0)->action, action);
    EXPECT_EQ(cellsOf(grid).count({40, -7}), 1u);
    EXPECT_EQ(cellsOf(grid).size(), 10u + 1 + 60 - 3); // (-1, -1), (0, 0) and (1, 1) were there already
}

// A newly offered neighbour becomes PORTAL when each of its own neighbours already exists in the
// grid. The test sets (3, 0) and (2, 1) by hand, and (1, 0) will be the chosen cell, so (2, 0)
// qualifies.
TEST(ChoiceGridTest, APortalArisesWhereNoNeighbourIsUnreachableAndStaysOfferedUntilTaken) {
    ChoiceGrid grid;
    // (2, 0) points up: its neighbours are (1, 0), (3, 0) and (2, 1). Make the two far ones known.
    grid.get(3, 0)->state = ChoiceState::DISABLED;
    grid.get(2, 1)->state = ChoiceState::DISABLED;
    grid.choose(1, 0);
    EXPECT_EQ(grid.get(2, 0)->state, ChoiceState::PORTAL);
    EXPECT_EQ(grid.get(1, -1)->state, ChoiceState::AVAILABLE);

    // The pick of (1, -1) disables (2, 0)'s sibling offers but not the portal, so it remains
    // available to choose later.
    grid.choose(1, -1);
    EXPECT_EQ(grid.get(2, 0)->state, ChoiceState::PORTAL) << "a later pick leaves a portal offered";
    EXPECT_EQ(grid.get(0, -1)->state, ChoiceState::AVAILABLE);

    // Choosing the portal disables (0, -1), which had been offered by the previous pick.
    grid.choose(2, 0);
    EXPECT_EQ(grid.get(2, 0)->state, ChoiceState::CHOSEN);
    EXPECT_EQ(grid.get(0, -1)->state, ChoiceState::DISABLED);
    EXPECT_EQ(grid.get(3, 0)->state, ChoiceState::DISABLED) << "known neighbours are left as they are";
}

// Here (2, 1) does not exist when (1, 0) is chosen, so (2, 0) is offered as plain AVAILABLE. The
// portal check then creates (2, 1) as UNAVAILABLE.
TEST(ChoiceGridTest, ANeighbourWithAnUnknownNeighbourIsNoPortal) {
    ChoiceGrid grid;
    grid.get(3, 0)->state = ChoiceState::DISABLED; // (2, 1) stays unknown
    grid.choose(1, 0);
    EXPECT_EQ(grid.get(2, 0)->state, ChoiceState::AVAILABLE);
    EXPECT_EQ(grid.get(2, 1)->state, ChoiceState::UNAVAILABLE) << "made by the portal test";
}

} // namespace

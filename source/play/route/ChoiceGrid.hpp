#pragma once

#include "play/route/Choice.hpp"
#include "play/route/ChoiceType.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace brakmor {

class ChoiceIterator;

/// The route map of one run: an edgeless grid of triangular cells that come into being as they are first
/// looked at. A cell's region depends only on its distance from the start cell (0, 0).
///
/// Rules chosen here: cells are held by shared_ptr in ordered maps (columns by x, then rows by y), so a cell
/// returned twice is the same object and stays valid as the map grows; iteration walks columns and rows in
/// ascending order. Neighbours wrap from one end of the Int range to the other (the step past 2147483647 is
/// -2147483648), so even there every cell has three neighbours, each naming it as a neighbour in turn.
class ChoiceGrid {
public:
    using Column = std::map<int, std::shared_ptr<Choice>>;
    using Map = std::map<int, Column>;

    /// An empty map, then `choose(0, 0)`.
    ChoiceGrid();

    /// The cell at (x, y), made UNAVAILABLE on first access.
    std::shared_ptr<Choice> get(int x, int y);
    /// Left, right, then the vertical neighbour (below when x + y is even, else above); made on demand.
    std::array<std::shared_ptr<Choice>, 3> getNeighbors(int x, int y);
    /// The ring of (x, y): floor(√(x² + y²) / 3) gives DARK, SNOW, GRASS, SAND, then BOSS beyond.
    static ChoiceType getRegion(int x, int y);
    /// Makes (x, y) the player's position: it becomes CHOSEN, every AVAILABLE cell DISABLED, and its
    /// UNAVAILABLE neighbours AVAILABLE, or PORTAL when none of their own neighbours is still UNAVAILABLE.
    void choose(int x, int y);
    /// Every cell made so far, once each.
    ChoiceIterator iterator() const;

    /// Every cell made so far, by column x, then row y.
    Map map;
    /// The cell picked last: the player's position.
    std::shared_ptr<Choice> lastChosen;
};

/// Walks the cells of a ChoiceGrid column by column; valid while no cell is added to the grid.
class ChoiceIterator {
public:
    ChoiceIterator(ChoiceGrid::Map::const_iterator outer, ChoiceGrid::Map::const_iterator outerEnd);

    bool hasNext() const;
    /// The next cell; nullptr when there is none.
    std::shared_ptr<Choice> next();

private:
    ChoiceGrid::Map::const_iterator outer_;
    ChoiceGrid::Map::const_iterator outerEnd_;
    std::optional<ChoiceGrid::Column::const_iterator> inner_;
    ChoiceGrid::Column::const_iterator innerEnd_;
};

} // namespace brakmor

#include "play/route/ChoiceGrid.hpp"

#include <cmath>
#include <cstdint>

namespace brakmor {

namespace {

/// x + y is even, also for negative coordinates (computed wide: no overflow at the ends of the Int range).
bool pointsUp(int x, int y) {
    return (static_cast<long long>(x) + y) % 2 == 0;
}

/// The coordinate one step from `v`, wrapping from one end of the Int range to the other. 2^32 is even, so a
/// step across the ends still flips the parity of x + y: the map has no edge and every cell keeps three
/// neighbours that name it back.
int next(int v, int step) {
    return static_cast<int>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(step));
}

} // namespace

ChoiceGrid::ChoiceGrid() {
    choose(0, 0);
}

std::shared_ptr<Choice> ChoiceGrid::get(int x, int y) {
    Column& column = map[x];
    auto& cell = column[y];
    if (!cell) {
        cell = std::make_shared<Choice>();
        cell->state = ChoiceState::UNAVAILABLE;
        cell->x = x;
        cell->y = y;
        cell->up = pointsUp(x, y);
        cell->type = getRegion(x, y);
    }
    return cell;
}

std::array<std::shared_ptr<Choice>, 3> ChoiceGrid::getNeighbors(int x, int y) {
    auto left = get(next(x, -1), y);
    auto right = get(next(x, 1), y);
    auto vertical = get(x, next(y, pointsUp(x, y) ? 1 : -1));
    return {left, right, vertical};
}

ChoiceType ChoiceGrid::getRegion(int x, int y) {
    const double dx = x, dy = y;
    const double ring = std::floor(std::sqrt(dx * dx + dy * dy) / 3);
    if (ring < 1)
        return ChoiceType::DARK;
    if (ring < 2)
        return ChoiceType::SNOW;
    if (ring < 3)
        return ChoiceType::GRASS;
    if (ring < 4)
        return ChoiceType::SAND;
    return ChoiceType::BOSS;
}

void ChoiceGrid::choose(int x, int y) {
    auto cell = get(x, y);
    lastChosen = cell;
    cell->state = ChoiceState::CHOSEN;

    for (auto& [column, cells] : map)
        for (auto& [row, other] : cells)
            if (other->state == ChoiceState::AVAILABLE)
                other->state = ChoiceState::DISABLED;

    for (const auto& n : getNeighbors(x, y)) {
        if (n->state != ChoiceState::UNAVAILABLE)
            continue;
        n->state = ChoiceState::AVAILABLE;
        bool anyUnavailable = false;
        for (const auto& m : getNeighbors(n->x, n->y))
            anyUnavailable = anyUnavailable || m->state == ChoiceState::UNAVAILABLE;
        if (!anyUnavailable)
            n->state = ChoiceState::PORTAL;
    }
}

ChoiceIterator ChoiceGrid::iterator() const {
    return ChoiceIterator(map.begin(), map.end());
}

ChoiceIterator::ChoiceIterator(ChoiceGrid::Map::const_iterator outer,
                               ChoiceGrid::Map::const_iterator outerEnd)
    : outer_(outer), outerEnd_(outerEnd) {}

bool ChoiceIterator::hasNext() const {
    if (inner_ && *inner_ != innerEnd_)
        return true;
    for (auto column = outer_; column != outerEnd_; ++column)
        if (!column->second.empty())
            return true;
    return false;
}

std::shared_ptr<Choice> ChoiceIterator::next() {
    while (!inner_ || *inner_ == innerEnd_) {
        if (outer_ == outerEnd_)
            return nullptr;
        inner_ = outer_->second.begin();
        innerEnd_ = outer_->second.end();
        ++outer_;
    }
    auto cell = (*inner_)->second;
    ++*inner_;
    return cell;
}

} // namespace brakmor

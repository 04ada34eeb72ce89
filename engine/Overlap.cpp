#include "engine/Overlap.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double Tolerance = Overlap::CONTACT_TOLERANCE;

bool entriesOverlap(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1,
                    double by1) {
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

/// Overlap, or contact on one axis while overlapping on the other.
bool entriesMeet(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1,
                 double by1) {
    const bool overlapX = ax0 < bx1 && bx0 < ax1;
    const bool overlapY = ay0 < by1 && by0 < ay1;
    const bool meetX = ax0 < bx1 + Tolerance && bx0 < ax1 + Tolerance;
    const bool meetY = ay0 < by1 + Tolerance && by0 < ay1 + Tolerance;
    return (overlapX && meetY) || (meetX && overlapY);
}

bool entriesCount(bool contacts, double ax0, double ay0, double ax1, double ay1, double bx0, double by0,
                  double bx1, double by1) {
    return contacts ? entriesMeet(ax0, ay0, ax1, ay1, bx0, by0, bx1, by1)
                    : entriesOverlap(ax0, ay0, ax1, ay1, bx0, by0, bx1, by1);
}

} // namespace

void Overlap::add(Buffers& buffers, Object& object) {
    if (!object.exists || !object.solid)
        return;
    const double x0 = object.x;
    const double y0 = object.y;
    const double x1 = object.x + object.width;
    const double y1 = object.y + object.height;
    // Boxes without area, or off any sensible coordinate, never overlap anything.
    if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0))
        return;
    buffers.entries.push_back({&object, x0, y0, x1, y1, 0, 0, 0, 0});
}

bool Overlap::boxesMeet(const Object& a, const Object& b) {
    return entriesMeet(a.x, a.y, a.x + a.width, a.y + a.height, b.x, b.y, b.x + b.width, b.y + b.height);
}

void Overlap::findPairs(Buffers& buffers, bool self, bool contacts) {
    auto& entries = buffers.entries;
    auto& pairs = buffers.pairs;
    const auto firstCount = static_cast<std::uint32_t>(buffers.firstCount);
    const std::size_t total = entries.size();
    // Ids of the second side start here (a group against itself pairs the first side with itself).
    const std::uint32_t partnersFrom = self ? 0 : firstCount;
    const std::size_t partnerCount = self ? total : total - firstCount;
    if (firstCount == 0 || partnerCount == 0)
        return;

    // Few entries: plain all-pairs test.
    if (firstCount * partnerCount <= 64) {
        for (std::uint32_t i = 0; i < firstCount; ++i) {
            const Entry& a = entries[i];
            for (std::uint32_t j = self ? i + 1 : partnersFrom; j < total; ++j) {
                const Entry& b = entries[j];
                if (a.object != b.object &&
                    entriesCount(contacts, a.x0, a.y0, a.x1, a.y1, b.x0, b.y0, b.x1, b.y1))
                    pairs.emplace_back(i, j - partnersFrom);
            }
        }
        return;
    }

    // Uniform grid over the bounds of all entries: cells of about the mean box size, at most about four
    // cells per entry.
    double minX = entries[0].x0, minY = entries[0].y0, maxX = entries[0].x1, maxY = entries[0].y1;
    double sizeSum = 0;
    for (const Entry& e : entries) {
        minX = std::min(minX, e.x0);
        minY = std::min(minY, e.y0);
        maxX = std::max(maxX, e.x1);
        maxY = std::max(maxY, e.y1);
        sizeSum += std::max(e.x1 - e.x0, e.y1 - e.y0);
    }
    const double maxCells = 4.0 * static_cast<double>(total) + 16;
    double cell = std::max(sizeSum / static_cast<double>(total), 1e-9);
    double columns = std::max(1.0, std::ceil((maxX - minX) / cell));
    double rows = std::max(1.0, std::ceil((maxY - minY) / cell));
    while (!(columns * rows <= maxCells)) {
        cell *= std::max(std::sqrt(columns * rows / maxCells), 1.01);
        columns = std::max(1.0, std::ceil((maxX - minX) / cell));
        rows = std::max(1.0, std::ceil((maxY - minY) / cell));
    }
    const int cols = static_cast<int>(columns);
    auto column = [&](double x) {
        return static_cast<int>(std::clamp(std::floor((x - minX) / cell), 0.0, columns - 1));
    };
    auto row = [&](double y) {
        return static_cast<int>(std::clamp(std::floor((y - minY) / cell), 0.0, rows - 1));
    };

    // The cells each entry covers, and every entry bucketed into them (counting sort, ids ascending).
    // Widened by the contact tolerance, so boxes that touch across a cell border share a cell.
    for (Entry& e : entries) {
        e.c0 = column(e.x0 - Tolerance);
        e.r0 = row(e.y0 - Tolerance);
        e.c1 = column(e.x1 + Tolerance);
        e.r1 = row(e.y1 + Tolerance);
    }
    auto& start = buffers.cellStart;
    auto& items = buffers.cellItems;
    const std::size_t cellCount = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    start.assign(cellCount + 1, 0);
    for (const Entry& e : entries)
        for (int cy = e.r0; cy <= e.r1; ++cy)
            for (int cx = e.c0; cx <= e.c1; ++cx)
                ++start[static_cast<std::size_t>(cy) * cols + cx + 1];
    for (std::size_t c = 0; c < cellCount; ++c)
        start[c + 1] += start[c];
    items.resize(start[cellCount]);
    auto& fill = buffers.cellFill;
    fill.assign(start.begin(), start.end() - 1);
    for (std::uint32_t id = 0; id < total; ++id) {
        const Entry& e = entries[id];
        for (int cy = e.r0; cy <= e.r1; ++cy)
            for (int cx = e.c0; cx <= e.c1; ++cx)
                items[fill[static_cast<std::size_t>(cy) * cols + cx]++] = id;
    }

    // For each first-side entry in order, its partners: later ids of the same side (self) or ids of the
    // second side. A pair is taken only in the cell holding the top-left corner of the two boxes'
    // intersection, which both boxes cover, so it is found once; the partners are then put in order.
    for (std::uint32_t i = 0; i < firstCount; ++i) {
        const Entry& a = entries[i];
        const std::size_t mark = pairs.size();
        const std::uint32_t lowest = self ? i + 1 : partnersFrom;
        for (int cy = a.r0; cy <= a.r1; ++cy) {
            for (int cx = a.c0; cx <= a.c1; ++cx) {
                const std::size_t c = static_cast<std::size_t>(cy) * cols + cx;
                const auto end = items.begin() + start[c + 1];
                for (auto it = std::lower_bound(items.begin() + start[c], end, lowest); it != end; ++it) {
                    const Entry& b = entries[*it];
                    if (std::max(a.c0, b.c0) != cx || std::max(a.r0, b.r0) != cy)
                        continue;
                    if (a.object != b.object &&
                        entriesCount(contacts, a.x0, a.y0, a.x1, a.y1, b.x0, b.y0, b.x1, b.y1))
                        pairs.emplace_back(i, *it - partnersFrom);
                }
            }
        }
        if (pairs.size() - mark > 1)
            std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(mark), pairs.end());
    }
}

bool Overlap::run(Buffers& buffers, bool self, const Notify& notify, const Process& process) {
    const bool contacts = static_cast<bool>(process);
    findPairs(buffers, self, contacts);
    const std::size_t partnersFrom = self ? 0 : buffers.firstCount;
    bool any = false;
    for (const auto& [i, j] : buffers.pairs) {
        Object& a = *buffers.entries[i].object;
        Object& b = *buffers.entries[partnersFrom + j].object;
        if (!a.exists || !b.exists || !a.solid || !b.solid ||
            !(contacts ? boxesMeet(a, b) : boxesOverlap(a, b)))
            continue;
        if (process && !process(a, b))
            continue;
        any = true;
        if (notify)
            notify(a, b);
    }
    return any;
}

bool Overlap::separate(Object& a, Object& b) {
    const bool separatedX = separateX(a, b);
    const bool separatedY = separateY(a, b);
    return separatedX || separatedY;
}

namespace {

constexpr double MoveTolerance = 1e-9;

/// How far `a` has to go back along one axis (negative: toward +) to leave `b`, judged by the two moves
/// since the last update; 0 when they did not run into each other on this axis.
/// p/size are the axis being separated, q/across the other one (q0 taken as given by the caller).
double axisOverlap(double aPos, double aLast, double aSize, double aQ, double aAcross, double bPos,
                   double bLast, double bSize, double bQ, double bAcross) {
    const double aMove = aPos - aLast;
    const double bMove = bPos - bLast;
    // Equal moves (up to rounding: the same velocity gives slightly different differences at different
    // places) mean they did not run into each other.
    if (std::abs(aMove - bMove) < MoveTolerance)
        return 0;
    // The swept boxes along the axis must meet.
    const double aSweep0 = aPos - (aMove > 0 ? aMove : 0);
    const double bSweep0 = bPos - (bMove > 0 ? bMove : 0);
    const double aSweep1 = aSweep0 + aSize + std::abs(aMove);
    const double bSweep1 = bSweep0 + bSize + std::abs(bMove);
    if (!(aSweep1 > bSweep0 && aSweep0 < bSweep1 && aQ + aAcross > bQ && aQ < bQ + bAcross))
        return 0;
    const double limit = std::abs(aMove) + std::abs(bMove) + Overlap::SEPARATE_BIAS;
    if (aMove > bMove) {
        const double overlap = aPos + aSize - bPos; // a ran into b from below
        return overlap > 0 && overlap <= limit ? overlap : 0;
    }
    const double overlap = aPos - bSize - bPos; // a ran into b from above (negative)
    return overlap < 0 && -overlap <= limit ? overlap : 0;
}

/// Resting contact along one axis: the movable one of a and b touches the immovable one (p/size the axis,
/// q/across the other) and its velocity points into it. It is placed against it and takes its velocity.
bool holdResting(double& aPos, double aSize, double& aVelocity, bool aImmovable, double aQ, double aAcross,
                 double& bPos, double bSize, double& bVelocity, bool bImmovable, double bQ, double bAcross) {
    if (aImmovable == bImmovable || !(aQ < bQ + bAcross && bQ < aQ + aAcross))
        return false;
    double& pos = aImmovable ? bPos : aPos;
    double& velocity = aImmovable ? bVelocity : aVelocity;
    const double size = aImmovable ? bSize : aSize;
    const double wallPos = aImmovable ? aPos : bPos;
    const double wallSize = aImmovable ? aSize : bSize;
    const double wallVelocity = aImmovable ? aVelocity : bVelocity;
    if (std::abs(pos + size - wallPos) <= Overlap::CONTACT_TOLERANCE && velocity > wallVelocity) {
        pos = wallPos - size; // against it from below
    } else if (std::abs(wallPos + wallSize - pos) <= Overlap::CONTACT_TOLERANCE && velocity < wallVelocity) {
        pos = wallPos + wallSize; // from above
    } else {
        return false;
    }
    velocity = wallVelocity;
    return true;
}

/// Moves a and b apart by `overlap` along one axis (a backwards by it, b forwards).
void push(double& aPos, double& aVelocity, bool aImmovable, double& bPos, double& bVelocity, bool bImmovable,
          double overlap) {
    const double av = aVelocity;
    const double bv = bVelocity;
    if (!aImmovable && !bImmovable) {
        aPos -= overlap * 0.5;
        bPos += overlap * 0.5;
        const double mean = (av + bv) * 0.5;
        aVelocity = mean;
        bVelocity = mean;
    } else if (!aImmovable) {
        aPos -= overlap;
        aVelocity = bv;
    } else {
        bPos += overlap;
        bVelocity = av;
    }
}

} // namespace

bool Overlap::separateX(Object& a, Object& b) {
    if (a.immovable && b.immovable)
        return false;
    const double overlap =
        axisOverlap(a.x, a.last.x, a.width, a.last.y, a.height, b.x, b.last.x, b.width, b.last.y, b.height);
    if (overlap == 0)
        return holdResting(a.x, a.width, a.velocity.x, a.immovable, a.y, a.height, b.x, b.width, b.velocity.x,
                           b.immovable, b.y, b.height);
    push(a.x, a.velocity.x, a.immovable, b.x, b.velocity.x, b.immovable, overlap);
    return true;
}

bool Overlap::separateY(Object& a, Object& b) {
    if (a.immovable && b.immovable)
        return false;
    const double overlap =
        axisOverlap(a.y, a.last.y, a.height, a.x, a.width, b.y, b.last.y, b.height, b.x, b.width);
    if (overlap == 0)
        return holdResting(a.y, a.height, a.velocity.y, a.immovable, a.x, a.width, b.y, b.height,
                           b.velocity.y, b.immovable, b.x, b.width);
    push(a.y, a.velocity.y, a.immovable, b.y, b.velocity.y, b.immovable, overlap);
    return true;
}

} // namespace engine

#pragma once

#include "engine/Point.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Reusable points. The pool owns every point it ever made: `get` hands out a point at (0, 0) that stays
/// valid as long as the pool lives, `put` takes it back. A point handed back twice is stored once; null and
/// points that this pool did not make are ignored. Points are made in chunks, so a steady state of gets
/// and puts allocates nothing.
class PointPool {
public:
    PointPool() = default;
    PointPool(const PointPool&) = delete;
    PointPool& operator=(const PointPool&) = delete;

    Point* get();
    void put(Point* point);

    /// Points waiting in the pool.
    std::size_t available() const { return free_.size(); }
    /// Points made so far (handed out or waiting).
    std::size_t created() const { return chunks_.size() * ChunkSize - unused_; }

private:
    struct Slot {
        Point point;
        bool pooled = false;
    };
    static constexpr std::size_t ChunkSize = 64;

    Slot* slotOf(Point* point) const;

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<Slot*> free_;
    std::size_t unused_ = 0; // never handed out slots at the end of the last chunk
};

} // namespace engine

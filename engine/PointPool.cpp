/*
 * Hands out points from fixed 64-slot chunks and reuses points that were returned. A per-slot flag
 * keeps a double `put` from listing a slot twice. Chunks are never freed, so every handed-out
 * pointer stays valid.
 */
#include "engine/PointPool.hpp"

#include <cstdint>

namespace engine {

Point* PointPool::get() {
    Slot* slot = nullptr;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        if (unused_ == 0) {
            chunks_.push_back(std::make_unique<Slot[]>(ChunkSize));
            // This makes the free list large enough for every slot made so far, so `put` never
            // allocates.
            free_.reserve(chunks_.size() * ChunkSize);
            unused_ = ChunkSize;
        }
        // Slots are taken from the front of the newest chunk. With 64 unused, this is slot 0; with
        // 1 unused, it is slot 63.
        slot = &chunks_.back()[ChunkSize - unused_];
        --unused_;
    }
    slot->pooled = false;
    slot->point = Point{};
    return &slot->point;
}

void PointPool::put(Point* point) {
    Slot* slot = slotOf(point);
    // A slot that is already pooled was handed back before, so it is not pushed a second time.
    if (!slot || slot->pooled)
        return;
    slot->pooled = true;
    free_.push_back(slot);
}

PointPool::Slot* PointPool::slotOf(Point* point) const {
    if (!point)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(point);
    // Each chunk's address range is scanned in turn, so a point from another pool falls outside
    // every range and yields null.
    for (const auto& chunk : chunks_) {
        const auto first = reinterpret_cast<std::uintptr_t>(chunk.get());
        if (address < first || address >= first + ChunkSize * sizeof(Slot))
            continue;
        const std::uintptr_t offset = address - first;
        // The point is the first member of its slot, so it sits at the start of one.
        if (offset % sizeof(Slot) != 0)
            return nullptr;
        return &chunk[offset / sizeof(Slot)];
    }
    return nullptr;
}

} // namespace engine

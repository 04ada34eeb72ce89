#pragma once

#include "engine/Object.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Overlap checks between objects and groups, with a process step and a notify callback.
/// - Objects take part while they exist and are solid; a group takes its members (not nested groups).
///   Boxes overlap when they share a positive area: touching edges do not count.
/// - Candidates are the pairs whose boxes overlap when the check starts, found through a uniform grid.
///   They are handled in a fixed order, by the first side's member order, then the second side's (a group
///   against itself: each pair once, the earlier member first, never an object with itself). Before its
///   turn each pair is tested again as it stands then, so a pair that an earlier step separated or killed
///   is skipped. The result is the same as testing all pairs in that order.
/// - `process` (when given) decides whether a pair counts; `notify` runs only for pairs that count. With
///   `separate` as the process step, a pair is notified only when it was separated.
/// - Separation works one axis at a time, x then y, and only along the axis of movement since the last
///   update (the difference between the two objects' moves since `last`, ignored below 1e-9 pixel); an
///   overlap deeper than both moves plus SEPARATE_BIAS is left alone. Two movable objects share the overlap
///   and both take the mean of their velocities on that axis. When one is immovable only the other moves, by
///   the whole overlap, and takes the immovable one's velocity on that axis. Two immovable objects are never
///   separated.
/// - Resting contact: a movable object that touches an immovable one on an axis (edges within
///   CONTACT_TOLERANCE, overlapping across) and whose velocity on that axis points into it, without having
///   run into it since the last update, is held too: it is placed against it and takes its velocity on that
///   axis, and the pair counts as separated. So an object held by a wall stays held every update, not only
///   on the updates in which it moved into it again. With a process step, pairs that touch in this way are
///   candidates as well.
class Overlap {
public:
    using Notify = std::function<void(Object&, Object&)>;
    using Process = std::function<bool(Object&, Object&)>;

    static constexpr double SEPARATE_BIAS = 4;
    static constexpr double CONTACT_TOLERANCE = 1e-9;

    /// Tests `a` against `b` (each an Object, a shared_ptr to one, or a group). Returns whether any pair
    /// counted.
    template <class A, class B>
    bool check(A& a, B& b, const Notify& notify = nullptr, const Process& process = nullptr) {
        Buffers buffers = std::move(buffers_); // a callback may run a check of its own
        buffers.clear();
        bool self = false;
        if constexpr (std::is_same_v<std::remove_cv_t<A>, std::remove_cv_t<B>>)
            self = static_cast<const void*>(&a) == static_cast<const void*>(&b);
        gather(buffers, a);
        buffers.firstCount = buffers.entries.size();
        if (!self)
            gather(buffers, b);
        const bool any = run(buffers, self, notify, process);
        buffers.clear();
        buffers_ = std::move(buffers);
        return any;
    }

    /// `check` with `separate` as the process step.
    template <class A, class B> bool collide(A& a, B& b, const Notify& notify = nullptr) {
        return check(a, b, notify, [](Object& x, Object& y) { return separate(x, y); });
    }

    static bool boxesOverlap(const Object& a, const Object& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    /// The boxes overlap, or touch on one axis (within CONTACT_TOLERANCE) while overlapping on the other.
    static bool boxesMeet(const Object& a, const Object& b);
    /// Both axes, x first; true when either moved them.
    static bool separate(Object& a, Object& b);
    static bool separateX(Object& a, Object& b);
    static bool separateY(Object& a, Object& b);

private:
    struct Entry {
        Object* object;
        double x0, y0, x1, y1; // the box when the check started
        int c0, r0, c1, r1;    // the grid cells it covers, inclusive
    };
    struct Buffers {
        std::vector<Entry> entries; // the first side, then the second side (none when self)
        std::size_t firstCount = 0;
        std::vector<std::shared_ptr<void>> keep; // group members stay alive while the check runs
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        std::vector<std::uint32_t> cellStart, cellFill, cellItems;
        void clear() {
            entries.clear();
            firstCount = 0;
            keep.clear();
            pairs.clear();
        }
    };

    static void add(Buffers& buffers, Object& object);

    static void gather(Buffers& buffers, Object& object) { add(buffers, object); }
    template <class T>
    requires std::derived_from<T, Object>
    static void gather(Buffers& buffers, const std::shared_ptr<T>& object) {
        if (object) {
            buffers.keep.push_back(object);
            add(buffers, *object);
        }
    }
    template <class G>
    requires requires(G& g) { g.members()[0].get(); }
    static void gather(Buffers& buffers, G& group) {
        for (const auto& member : group.members()) {
            Object* object = nullptr;
            using Member = std::remove_cvref_t<decltype(*member)>;
            if constexpr (std::derived_from<Member, Object>)
                object = member.get();
            else
                object = dynamic_cast<Object*>(member.get());
            if (!object || !object->exists || !object->solid)
                continue;
            buffers.keep.push_back(member);
            add(buffers, *object);
        }
    }

    static void findPairs(Buffers& buffers, bool self, bool contacts);
    static bool run(Buffers& buffers, bool self, const Notify& notify, const Process& process);

    Buffers buffers_;
};

} // namespace engine

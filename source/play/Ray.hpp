#pragma once

#include "engine/Point.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace brakmor {

/// A directed segment from `a` to `b`, pooled so that per-frame tests allocate nothing once warm.
/// `a` and `b` are points of the host's point pool (G().points()), owned by the ray and handed back by
/// `destroy` (and by the destructor while the host lives); a ray must not outlive that host. Rays made
/// with `new` belong to whoever made them: handing one to the pool only destroys it, the pool keeps for
/// reuse only the rays it made itself.
class Ray {
public:
    /// Free rays for `get`; `put` hands a ray back (through Ray::put, which stores it once).
    class Pool {
    public:
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        /// A free ray, or a newly made one when none is free.
        Ray& get();
        /// Rays waiting in the pool.
        std::size_t available() const { return free_.size(); }
        /// Rays the pool has made so far.
        std::size_t created() const { return made_.size(); }

    private:
        friend class Ray;
        void put(Ray& ray);

        std::vector<std::unique_ptr<Ray>> made_;
        std::vector<Ray*> free_;
    };

    static Pool _pool;

    /// A ray from (0, 0) to (0, 0) with points of its own.
    Ray();
    ~Ray();
    Ray(const Ray&) = delete;
    Ray& operator=(const Ray&) = delete;

    /// A ray from the pool set to (x1, y1) → (x2, y2).
    static Ray& get(double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0);

    /// Gives `a` and `b` fresh points where they are missing.
    Ray& init();
    Ray& set(double x1, double y1, double x2, double y2);
    /// Hands the ray to the pool once; a second call does nothing.
    void put();
    /// Returns `a` and `b` to the point pool.
    void destroy();

    /// b − a, written into `result` or into a fresh pooled point.
    engine::Point* getVector(engine::Point* result = nullptr) const;
    /// Where this segment crosses `ray` (end points included), written into `result` or into a fresh pooled
    /// point; nullptr when they do not cross (parallel, collinear or zero length), `result` then untouched.
    engine::Point* getIntersect(const Ray& ray, engine::Point* result = nullptr) const;

    bool inPool() const { return _inPool; }

    engine::Point* a = nullptr;
    engine::Point* b = nullptr;

private:
    bool _inPool = false;
    bool madeByPool_ = false;
};

} // namespace brakmor

/*
 * Hands out segments from a static pool and returns their end points to the host's point pool.
 * Pool::get reuses a freed ray or makes one, Ray::get gives it points and coordinates, and
 * Ray::put hands both points back before the pool keeps the ray, so a kept ray holds no points
 * until its next get.
 */
#include "play/Ray.hpp"

#include "engine/Globals.hpp"

namespace brakmor {

using engine::Point;

Ray::Pool Ray::_pool;

Ray& Ray::Pool::get() {
    if (!free_.empty()) {
        Ray* ray = free_.back();
        free_.pop_back();
        return *ray;
    }
    made_.push_back(std::make_unique<Ray>());
    made_.back()->madeByPool_ = true;
    // Only rays made here ever enter free_, so a capacity equal to made_ lets every later put push
    // back without allocating.
    free_.reserve(made_.size());
    return *made_.back();
}

void Ray::Pool::put(Ray& ray) {
    ray.destroy();
    if (ray.madeByPool_)
        free_.push_back(&ray);
}

Ray::Ray() {
    init();
}

Ray::~Ray() {
    // With no host left the points cannot be handed back, so they are left alone.
    if (engine::Globals::find())
        destroy();
}

Ray& Ray::get(double x1, double y1, double x2, double y2) {
    Ray& ray = _pool.get();
    ray.init();
    ray.set(x1, y1, x2, y2);
    ray._inPool = false;
    return ray;
}

Ray& Ray::init() {
    if (!a)
        a = engine::G().points().get();
    if (!b)
        b = engine::G().points().get();
    return *this;
}

Ray& Ray::set(double x1, double y1, double x2, double y2) {
    *a = {x1, y1};
    *b = {x2, y2};
    return *this;
}

void Ray::put() {
    if (_inPool)
        return;
    _inPool = true;
    _pool.put(*this);
}

void Ray::destroy() {
    if (a || b) {
        auto& points = engine::G().points();
        points.put(a);
        points.put(b);
    }
    a = nullptr;
    b = nullptr;
}

Point* Ray::getVector(Point* result) const {
    if (!result)
        result = engine::G().points().get();
    *result = {b->x - a->x, b->y - a->y};
    return result;
}

Point* Ray::getIntersect(const Ray& ray, Point* result) const {
    // The direction vectors live on the stack: nothing to borrow from the pool.
    Point v, w;
    getVector(&v);
    ray.getVector(&w);
    // A zero cross product of the two directions means parallel, collinear or zero-length
    // segments, with no single crossing to report.
    const double cross = v.x * w.y - v.y * w.x;
    if (cross == 0)
        return nullptr;
    const double dx = a->x - ray.a->x;
    const double dy = a->y - ray.a->y;
    // t is the fraction along this segment and u the fraction along the other; for (0,0)→(2,0)
    // against (1,−1)→(1,1): v=(2,0), w=(0,2), cross 4, t 0.5, u 0.5, crossing (1,0).
    const double t = (w.x * dy - w.y * dx) / cross;
    if (!(t >= 0 && t <= 1))
        return nullptr;
    double u = 0;
    if (w.x != 0)
        u = (v.x * t + dx) / w.x;
    else if (w.y != 0)
        u = (v.y * t + dy) / w.y;
    else
        return nullptr;
    if (!(u >= 0 && u <= 1))
        return nullptr;
    if (!result)
        result = engine::G().points().get();
    *result = {a->x + t * v.x, a->y + t * v.y};
    return result;
}

} // namespace brakmor

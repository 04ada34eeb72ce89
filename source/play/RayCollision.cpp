/*
 * Backs RayCollision's templates with the broad stage's bounding box and scratch objects, box
 * entry points, the half-pixel sort and the pixel walk along the ray. Candidates are recorded in
 * member order, sorted by entry distance and walked nearest first until one touches an opaque
 * pixel; every other candidate's point then goes back to the point pool, and the hit and sort
 * buffers are kept for the next check.
 */
#include "play/RayCollision.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brakmor {

using engine::Point;

namespace {

// Kept between checks so that a warm check allocates nothing. A check moves them out while it runs, so a
// check started from a callback works on buffers of its own.
std::vector<RayHit> spareHits;
std::vector<RayHit> spareMerge;

double distance(const Point& from, const Point& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

double fastSinOf(double angle) {
    // Scales the angle to half-turns and folds it into (−1, 1]: 2.5 gives ceil 3, floor(1.5) = 1,
    // so 2.5 − 2 = 0.5. The two polynomials mirror each other, so the result is odd in n.
    double n = angle * 0.3183098862;
    if (n > 1)
        n -= 2 * std::floor(std::ceil(n) / 2);
    else if (n < -1)
        n += 2 * std::floor(std::ceil(-n) / 2);
    if (n > 0)
        return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}

/// Both bounds inclusive.
bool insideBox(const engine::Object& object, double px, double py) {
    return object.x <= px && px <= object.x + object.width && object.y <= py &&
           py <= object.y + object.height;
}

/// A fully opaque pixel of a fully opaque sprite under the point.
bool opaqueAt(const engine::Sprite& sprite, double px, double py) {
    // A negative reading counts as no opaque pixel; otherwise the pixel's alpha times the sprite's
    // alpha must reach 255.
    const int alpha = sprite.alphaAtWorld(px, py);
    return alpha >= 0 && alpha * sprite.alpha() >= 255;
}

void insertionSort(std::vector<RayHit>& hits, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i < to; ++i) {
        for (std::size_t j = i; j > from && RayCollision::compare(hits[j], hits[j - 1]) < 0; --j)
            std::swap(hits[j], hits[j - 1]);
    }
}

/// Merges the sorted runs [from, middle) and [middle, to); an entry of the right run goes first only when
/// it compares below the left one, so equal entries keep their order.
void merge(std::vector<RayHit>& hits, std::vector<RayHit>& buffer, std::size_t from, std::size_t middle,
           std::size_t to) {
    buffer.assign(hits.begin() + static_cast<std::ptrdiff_t>(from),
                  hits.begin() + static_cast<std::ptrdiff_t>(middle));
    std::size_t left = 0, right = middle, out = from;
    while (left < buffer.size() && right < to) {
        if (RayCollision::compare(hits[right], buffer[left]) < 0)
            hits[out++] = hits[right++];
        else
            hits[out++] = buffer[left++];
    }
    while (left < buffer.size())
        hits[out++] = buffer[left++];
}

void mergeSort(std::vector<RayHit>& hits, std::vector<RayHit>& buffer, std::size_t from, std::size_t to) {
    if (to - from < 12) {
        insertionSort(hits, from, to);
        return;
    }
    const std::size_t middle = from + (to - from) / 2;
    mergeSort(hits, buffer, from, middle);
    mergeSort(hits, buffer, middle, to);
    merge(hits, buffer, from, middle, to);
}

} // namespace

double RayCollision::fastSin(double angle) {
    return fastSinOf(angle);
}

double RayCollision::fastCos(double angle) {
    return fastSinOf(angle + 1.570796327);
}

int RayCollision::compare(const RayHit& h1, const RayHit& h2) {
    // Rounds the difference to the nearest integer: 10.3 against 10.0 gives floor(0.8) = 0, equal;
    // 10.6 against 10.0 gives floor(1.1) = 1, later.
    const double difference = std::floor(h1.distance - h2.distance + 0.5);
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

void RayCollision::sortHits(std::vector<RayHit>& hits) {
    std::vector<RayHit> buffer = std::move(spareMerge);
    // The spare is emptied while in use, so a sort started during this one allocates its own
    // buffer; afterwards only the larger of the two is kept.
    spareMerge = {};
    mergeSort(hits, buffer, 0, hits.size());
    buffer.clear();
    if (buffer.capacity() > spareMerge.capacity())
        spareMerge = std::move(buffer);
}

RayCollision::Scratch RayCollision::beginBroad(const Ray& ray) {
    const Point& a = *ray.a;
    const Point& b = *ray.b;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
            std::max(a.y, b.y), &Ray::get(),        engine::G().points().get()};
}

void RayCollision::endBroad(Scratch& scratch) {
    scratch.ray->put();
    engine::G().points().put(scratch.point);
}

bool RayCollision::meets(const Scratch& s, const engine::Object& object) {
    const double x1 = object.x + object.width;
    const double y1 = object.y + object.height;
    // Written negated so that boxes with zero, negative or NaN extent are skipped; the overlap
    // below is strict, so boxes that only touch the ray's box are skipped too.
    if (!(x1 > object.x) || !(y1 > object.y))
        return false;
    return s.x0 < x1 && object.x < s.x1 && s.y0 < y1 && object.y < s.y1;
}

Point* RayCollision::entryPoint(const Ray& ray, Scratch& scratch, const engine::Object& object) {
    const Point& a = *ray.a;
    // A ray starting inside the box or on its border enters it at its start.
    if (insideBox(object, a.x, a.y)) {
        Point* start = engine::G().points().get();
        *start = a;
        return start;
    }
    const double x = object.x, y = object.y, w = object.width, h = object.height;
    Ray& edge = *scratch.ray;
    Point* entry = nullptr;
    edge.set(x, y, x + w, y); // top
    // Each crossing lands in the scratch point and setActual copies the nearest into one fresh
    // point, so only one pooled point leaves per object.
    entry = setActual(entry, ray.getIntersect(edge, scratch.point), ray);
    edge.set(x, y, x, y + h); // left
    entry = setActual(entry, ray.getIntersect(edge, scratch.point), ray);
    edge.set(x, y + h, x + w, y + h); // bottom
    entry = setActual(entry, ray.getIntersect(edge, scratch.point), ray);
    edge.set(x + w, y, x + w, y + h); // right
    entry = setActual(entry, ray.getIntersect(edge, scratch.point), ray);
    return entry;
}

Point* RayCollision::setActual(Point* actual, const Point* candidate, const Ray& ray) {
    if (!candidate)
        return actual;
    if (!actual) {
        actual = engine::G().points().get();
        *actual = *candidate;
        return actual;
    }
    // Strictly farther only: a crossing at the same distance, as at a corner where two edges meet,
    // leaves the kept point as it is.
    if (distance(*actual, *ray.a) > distance(*candidate, *ray.a))
        *actual = *candidate;
    return actual;
}

void RayCollision::record(std::vector<RayHit>& hits, const Ray& ray, Point* point, engine::Sprite& member) {
    hits.push_back({distance(*ray.a, *point), &member, point, false});
}

bool RayCollision::pixelPerfectRayCheckObject(const Ray& ray, RayHit& hit, double step) {
    const engine::Sprite& sprite = *hit.object;
    Point& point = *hit.point;
    const Point& a = *ray.a;
    const Point& b = *ray.b;
    // A step that is not a positive number would never get anywhere.
    if (!(step > 0))
        return false;
    const double rounded = std::floor(distance(point, b) / step + 0.5);
    // Rounds the distance left to b into a count of positions, capped at INT_MAX; with 10 px left
    // and step 2 it is 5, and the walk tests the entry point and 2, 4, 6 and 8 px beyond it. Under
    // half a step left gives 0, and nothing is tested.
    const int steps = rounded >= INT_MAX ? INT_MAX : (rounded >= 1 ? static_cast<int>(rounded) : 0);
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    // The step vector comes from the ray's angle through the approximations, so its length is
    // close to `step` but not exact.
    const double stepX = fastCos(theta) * step;
    const double stepY = fastSin(theta) * step;
    if (steps <= 0)
        return false;
    for (int i = 1;; ++i) {
        if (opaqueAt(sprite, point.x, point.y)) {
            hit.isPixelPerfectHit = true;
            return true;
        }
        // The hit's own point is moved, so after a hit it holds the opaque pixel's position.
        point.x += stepX;
        point.y += stepY;
        // Leaving the sprite's box ends the walk before the count runs out.
        if (!insideBox(sprite, point.x, point.y) || i >= steps)
            return false;
    }
}

RayHit* RayCollision::firstHit(const Ray& ray, std::vector<RayHit>& hits, double step) {
    // Hits arrive sorted by entry distance, so the first that succeeds is the nearest; later
    // candidates are never walked.
    for (RayHit& hit : hits)
        if (pixelPerfectRayCheckObject(ray, hit, step))
            return &hit;
    return nullptr;
}

void RayCollision::releaseMisses(std::vector<RayHit>& hits) {
    auto& points = engine::G().points();
    for (RayHit& hit : hits)
        if (!hit.isPixelPerfectHit)
            points.put(hit.point);
}

std::vector<RayHit> RayCollision::takeHits() {
    std::vector<RayHit> hits = std::move(spareHits);
    spareHits = {};
    hits.clear();
    return hits;
}

void RayCollision::giveBackHits(std::vector<RayHit>&& hits) {
    hits.clear();
    // Only a larger buffer replaces the spare, so the kept capacity grows to the largest list
    // seen.
    if (hits.capacity() > spareHits.capacity())
        spareHits = std::move(hits);
}

} // namespace brakmor

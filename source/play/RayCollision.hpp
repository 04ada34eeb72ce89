#pragma once

#include "play/Ray.hpp"
#include "play/RayHit.hpp"

#include "engine/Globals.hpp"
#include "engine/Group.hpp"
#include "engine/Object.hpp"
#include "engine/Point.hpp"
#include "engine/Sprite.hpp"

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

namespace brakmor {

/// Which member of a group a ray hits first, counting only fully opaque pixels of the member's current
/// frame. Two stages: the members whose boxes meet the ray's bounding box, each with the point where the
/// ray enters its box; then a walk along the ray inside each candidate's box, nearest first.
///
/// Framework rules chosen here:
/// - The broad stage tests each member's box against the ray's bounding box directly, with the overlap
///   check's rule (members that exist and are solid, boxes with area, strict overlap, member order). The
///   ray's box may have no area (an exactly horizontal or vertical ray): it still meets the boxes it lies
///   inside. A grid gains nothing for one box against a group.
/// - Callbacks receive (point, member). Entry points come from G().points(); only the hit's point leaves
///   pixelPerfectRayCheck, and the callback owns it.
/// - Candidates are sorted by a stable merge sort written here: its comparator calls two hits equal when
///   their distances differ by less than half a pixel, which is no strict weak ordering.
/// - The buffers of the hit list and the sort are kept between calls, so a warm check allocates nothing.
class RayCollision {
public:
    RayCollision() = delete;

    /// Polynomial approximations (error below 0.0011) used by the walk.
    static double fastSin(double angle);
    static double fastCos(double angle);

    /// Calls `callback(point, member)` for every member whose box the ray enters, with a fresh pooled entry
    /// point each (the ray's start when it lies inside the box), in member order.
    template <class T, class Callback>
    static void checkObjectHit(const Ray& ray, engine::Group<T>& group, Callback&& callback) {
        Scratch scratch = beginBroad(ray);
        const auto& members = group.members();
        const std::size_t count = members.size(); // members added meanwhile were not there at the start
        for (std::size_t i = 0; i < count && i < members.size(); ++i) {
            if (!members[i])
                continue;
            std::shared_ptr<T> member = members[i]; // kept while the callback runs
            visit(ray, scratch, *member, callback);
        }
        endBroad(scratch);
    }

    template <class T, class Callback>
    requires std::derived_from<T, engine::Object>
    static void checkObjectHit(const Ray& ray, T& object, Callback&& callback) {
        Scratch scratch = beginBroad(ray);
        visit(ray, scratch, object, callback);
        endBroad(scratch);
    }

    /// Calls `callback(point, member)` at most once: the nearest member whose opaque pixels the ray
    /// touches, walking `step` pixels at a time. The members must be sprites.
    template <class T, class Callback>
    static void pixelPerfectRayCheck(const Ray& ray, engine::Group<T>& group, double step,
                                     Callback&& callback) {
        static_assert(std::derived_from<T, engine::Sprite>, "the hit test reads the members' frames");
        std::vector<RayHit> hits = takeHits();
        checkObjectHit(ray, group,
                       [&](engine::Point* point, T& member) { record(hits, ray, point, member); });
        sortHits(hits);
        if (RayHit* hit = firstHit(ray, hits, step))
            callback(hit->point, static_cast<T&>(*hit->object));
        releaseMisses(hits);
        giveBackHits(std::move(hits));
    }

    /// The fine stage for one candidate: walks the hit's point along the ray inside the sprite's box.
    static bool pixelPerfectRayCheckObject(const Ray& ray, RayHit& hit, double step);

    /// Keeps in `actual` the nearer of `actual` and `candidate` to the ray's start; a missing `actual`
    /// becomes a fresh pooled copy of the candidate. On equal distances `actual` stays.
    static engine::Point* setActual(engine::Point* actual, const engine::Point* candidate, const Ray& ray);

    /// The stable merge sort of the candidates (insertion sort below 12 entries).
    static void sortHits(std::vector<RayHit>& hits);
    /// floor(h1.distance − h2.distance + 0.5) as a sign: ascending distance, ties below half a pixel.
    static int compare(const RayHit& h1, const RayHit& h2);

private:
    struct Scratch {
        double x0, y0, x1, y1; // the ray's bounding box
        Ray* ray;
        engine::Point* point;
    };

    static Scratch beginBroad(const Ray& ray);
    static void endBroad(Scratch& scratch);
    static bool meets(const Scratch& scratch, const engine::Object& object);
    /// Where the ray enters the object's box, as a fresh pooled point; nullptr when it does not.
    static engine::Point* entryPoint(const Ray& ray, Scratch& scratch, const engine::Object& object);

    template <class T, class Callback>
    static void visit(const Ray& ray, Scratch& scratch, T& member, Callback& callback) {
        if (!member.exists || !member.solid || !meets(scratch, member))
            return;
        if (engine::Point* entry = entryPoint(ray, scratch, member))
            callback(entry, member);
    }

    static void record(std::vector<RayHit>& hits, const Ray& ray, engine::Point* point,
                       engine::Sprite& member);
    static RayHit* firstHit(const Ray& ray, std::vector<RayHit>& hits, double step);
    static void releaseMisses(std::vector<RayHit>& hits);
    static std::vector<RayHit> takeHits();
    static void giveBackHits(std::vector<RayHit>&& hits);
};

} // namespace brakmor

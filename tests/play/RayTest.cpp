/*
 * Checks Ray's segment intersection against a table of crossing cases, where its answer point
 * comes from, the start-to-end vector, and how rays and their two end points move in and out of
 * their pools. Points borrowed from the shared point pool are counted with pointsOut(), so each
 * test compares counts before and after to prove nothing is left out.
 */
#include "play/Ray.hpp"

#include "PlayFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

using brakmor::Ray;
using engine::Point;

namespace {

class RayTest : public playtest::HostTest {};

// One getIntersect case: the receiver runs a1 to b1, the other a2 to b2, and expected is the
// crossing or nullopt when there is none.
struct Crossing {
    const char* name;
    Point a1, b1, a2, b2;
    std::optional<Point> expected;
};

// End points count as on a segment, so t or u equal to 0 or 1 still crosses; parallel, collinear
// overlap, zero length and crossings past either end give nothing.
const Crossing CROSSINGS[] = {
    {"interiors cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, Point{5, 5}},
    {"start of the receiver on the other (t = 0)", {5, 0}, {5, 10}, {0, 0}, {10, 0}, Point{5, 0}},
    {"end of the receiver on the other (t = 1)", {5, 10}, {5, 0}, {0, 0}, {10, 0}, Point{5, 0}},
    {"start of the other on the receiver (u = 0)", {0, 0}, {10, 0}, {4, 0}, {4, 8}, Point{4, 0}},
    {"end of the other on the receiver (u = 1)", {0, 0}, {10, 0}, {4, 8}, {4, 0}, Point{4, 0}},
    {"end points meet", {0, 0}, {3, 3}, {3, 3}, {6, 0}, Point{3, 3}},
    {"other is vertical (u from y)", {0, 2}, {10, 2}, {7, 0}, {7, 4}, Point{7, 2}},
    {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, std::nullopt},
    {"overlapping collinear", {0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt},
    {"zero-length receiver", {5, 5}, {5, 5}, {0, 0}, {10, 10}, std::nullopt},
    {"zero-length other", {0, 0}, {10, 10}, {5, 5}, {5, 5}, std::nullopt},
    {"lines cross beyond the receiver", {0, 0}, {4, 4}, {0, 10}, {10, 0}, std::nullopt},
    {"lines cross beyond the other", {0, 0}, {10, 10}, {0, 10}, {4, 6}, std::nullopt},
};

} // namespace

TEST_F(RayTest, SegmentsCrossWhereBothSegmentsReachEndPointsIncluded) {
    for (const Crossing& c : CROSSINGS) {
        SCOPED_TRACE(c.name);
        Ray& p = Ray::get(c.a1.x, c.a1.y, c.b1.x, c.b1.y);
        Ray& q = Ray::get(c.a2.x, c.a2.y, c.b2.x, c.b2.y);
        // Seeded with (-1, -1) so the no-crossing branch can prove that getIntersect leaves a
        // supplied point untouched.
        Point result{-1, -1};
        Point* answer = p.getIntersect(q, &result);
        if (c.expected) {
            ASSERT_EQ(answer, &result) << "the supplied point is the answer";
            EXPECT_DOUBLE_EQ(result.x, c.expected->x);
            EXPECT_DOUBLE_EQ(result.y, c.expected->y);
        } else {
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(result.x, -1) << "a supplied point keeps its value";
            EXPECT_EQ(result.y, -1);
        }
        // Putting both rays back each round lets the next Ray::get reuse them rather than make new
        // ones.
        p.put();
        q.put();
    }
}

TEST_F(RayTest, IntersectionWithoutResultPointComesFromThePool) {
    Ray p, q;
    p.set(0, 0, 10, 10);
    q.set(0, 10, 10, 0);
    // Read after both rays exist, since each constructed ray already holds two points; the
    // difference counts only what getIntersect takes.
    const std::size_t before = pointsOut();
    Point* crossing = p.getIntersect(q);
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(pointsOut(), before + 1) << "only the answer is taken; the direction vectors borrow nothing";
    EXPECT_DOUBLE_EQ(crossing->x, 5);
    engine::G().points().put(crossing);

    // Both directions are (10, 10), so the rays are parallel and no point leaves the pool.
    q.set(20, 0, 30, 10); // parallel
    EXPECT_EQ(p.getIntersect(q), nullptr);
    EXPECT_EQ(pointsOut(), before);
}

TEST_F(RayTest, VectorRunsFromStartToEnd) {
    Ray ray;
    ray.set(828, 240, 0, 0);
    // With no point given, the vector is borrowed from the pool and handed back at the end; with
    // one given, that point is filled and returned.
    Point* v = ray.getVector();
    EXPECT_EQ(v->x, -828);
    EXPECT_EQ(v->y, -240);
    Point mine;
    EXPECT_EQ(ray.getVector(&mine), &mine);
    EXPECT_EQ(mine.x, -828);
    engine::G().points().put(v);
}

TEST_F(RayTest, PoolHandsOutZeroRaysAndStoresAPutRayOnce) {
    Ray& ray = Ray::get();
    EXPECT_FALSE(ray.inPool());
    ASSERT_NE(ray.a, nullptr);
    ASSERT_NE(ray.b, nullptr);
    EXPECT_EQ(ray.a->x, 0);
    EXPECT_EQ(ray.a->y, 0);
    EXPECT_EQ(ray.b->x, 0);
    EXPECT_EQ(ray.b->y, 0);

    const std::size_t free = Ray::_pool.available();
    const std::size_t out = pointsOut();
    ray.put();
    // The second put must not store the ray again.
    ray.put();
    EXPECT_TRUE(ray.inPool());
    EXPECT_EQ(Ray::_pool.available(), free + 1) << "stored once";
    EXPECT_EQ(ray.a, nullptr);
    EXPECT_EQ(ray.b, nullptr);
    // Two fewer: the ray's a and b.
    EXPECT_EQ(pointsOut(), out - 2) << "its points went back";

    Ray& again = Ray::get(1, 2, 3, 4);
    EXPECT_EQ(&again, &ray) << "reused";
    EXPECT_FALSE(again.inPool());
    EXPECT_EQ(again.a->x, 1);
    EXPECT_EQ(again.b->y, 4);
    again.put();
}

TEST_F(RayTest, ARayOfItsOwnOwnerIsDestroyedButNotKeptByThePool) {
    const std::size_t made = Ray::_pool.created();
    const std::size_t free = Ray::_pool.available();
    {
        Ray owned;
        // A stack ray's put drops its points, but the pool does not keep it, since the ray's own
        // scope destroys it.
        owned.put();
        EXPECT_EQ(owned.a, nullptr);
        EXPECT_EQ(Ray::_pool.available(), free);
        owned.init();
        ASSERT_NE(owned.a, nullptr) << "init gives it points again";
    }
    const std::size_t out = pointsOut();
    {
        Ray dropped;
        // Constructing a ray borrows its two end points, and its destructor returns them.
        EXPECT_EQ(pointsOut(), out + 2);
    }
    EXPECT_EQ(pointsOut(), out) << "a dropped ray hands its points back";
    EXPECT_EQ(Ray::_pool.created(), made);
}

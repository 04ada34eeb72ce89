#include "play/RayCollision.hpp"

#include "PlayFixture.hpp"

#include "engine/Group.hpp"
#include "engine/Sprite.hpp"
#include "engine/UniformRandom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using brakmor::Ray;
using brakmor::RayCollision;
using brakmor::RayHit;
using engine::Group;
using engine::Point;
using engine::Sprite;

namespace {

class RayCollisionTest : public playtest::HostTest {
protected:
    /// A sprite at (x, y) showing `graphic`.
    std::shared_ptr<Sprite> add(double x, double y, std::shared_ptr<engine::Graphic> graphic) {
        auto sprite = std::make_shared<Sprite>(x, y);
        sprite->loadGraphic(std::move(graphic));
        group.add(sprite);
        return sprite;
    }

    struct Report {
        Point point;
        Sprite* object;
    };

    /// Every member whose box the ray enters, in report order; the entry points go back to the pool.
    std::vector<Report> entries(const Ray& ray) {
        std::vector<Report> reports;
        RayCollision::checkObjectHit(ray, group, [&](Point* point, Sprite& object) {
            reports.push_back({*point, &object});
            engine::G().points().put(point);
        });
        return reports;
    }

    /// The member the ray hits (nullptr when none) and where; the hit point goes back to the pool.
    Sprite* hitOf(const Ray& ray, double step = 1.0, Point* where = nullptr) {
        Sprite* hit = nullptr;
        int calls = 0;
        RayCollision::pixelPerfectRayCheck(ray, group, step, [&](Point* point, Sprite& object) {
            ++calls;
            hit = &object;
            if (where)
                *where = *point;
            engine::G().points().put(point);
        });
        EXPECT_LE(calls, 1);
        return hit;
    }

    Group<Sprite> group;
};

/// Stand-ins that tell hits apart in the sort tests.
std::vector<Sprite> marks(100);

RayHit hitAt(double distance, int id) {
    RayHit hit;
    hit.distance = distance;
    hit.object = &marks[static_cast<std::size_t>(id)];
    return hit;
}

long idOf(const RayHit& hit) {
    return hit.object - marks.data();
}

} // namespace

TEST(FastTrig, FollowsTheExactFunctionsClosely) {
    struct Row {
        double angle, sin, cos;
    };
    // The polynomial gives these exactly (up to the truncated constants).
    const Row exact[] = {{0, 0, 1},
                         {std::numbers::pi / 2, 1, 0},
                         {-std::numbers::pi / 2, -1, 0},
                         {std::numbers::pi / 6, 0.5, 0.866},
                         {std::numbers::pi, 0, -1}};
    for (const Row& row : exact) {
        SCOPED_TRACE(row.angle);
        EXPECT_NEAR(RayCollision::fastSin(row.angle), row.sin, 1e-8);
        EXPECT_NEAR(RayCollision::fastCos(row.angle), row.cos, row.cos == 0.866 ? 1e-3 : 1e-8);
    }
    // Every direction the beam can take, and beyond one turn (the reduction by whole turns).
    for (double angle = -12.0; angle <= 12.0; angle += 0.0137) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(RayCollision::fastSin(angle), std::sin(angle), 1.1e-3);
        EXPECT_NEAR(RayCollision::fastCos(angle), std::cos(angle), 1.1e-3);
    }
}

TEST_F(RayCollisionTest, NothingIsReportedWithoutAMemberInTheRaysBox) {
    Ray& ray = Ray::get(100, 5, 0, 5);
    EXPECT_TRUE(entries(ray).empty()) << "empty group";
    EXPECT_EQ(hitOf(ray), nullptr);

    add(200, 0, playtest::opaqueGraphic(10, 10));        // beyond the start
    add(-20, 0, playtest::opaqueGraphic(10, 10));        // beyond the end
    add(40, 0, playtest::opaqueGraphic(10, 10))->kill(); // dead
    add(60, 0, playtest::opaqueGraphic(10, 10))->solid = false;
    add(80, 5, playtest::opaqueGraphic(10, 10)); // only touches the ray's box
    EXPECT_TRUE(entries(ray).empty());
    EXPECT_EQ(hitOf(ray), nullptr);
    ray.put();
}

TEST_F(RayCollisionTest, EntryPointIsTheNearestEdgeCrossingOrTheStartInsideTheBox) {
    auto far = add(10, 0, playtest::opaqueGraphic(10, 10));
    auto near = add(60, -4, playtest::opaqueGraphic(10, 10));
    auto around = add(95, 0, playtest::opaqueGraphic(10, 10));
    Ray& ray = Ray::get(100, 5, 0, 5);
    const auto reports = entries(ray);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].object, far.get()) << "member order";
    EXPECT_DOUBLE_EQ(reports[0].point.x, 20) << "right edge, not the left one";
    EXPECT_EQ(reports[1].object, near.get());
    EXPECT_DOUBLE_EQ(reports[1].point.x, 70);
    EXPECT_DOUBLE_EQ(reports[1].point.y, 5);
    EXPECT_EQ(reports[2].object, around.get());
    EXPECT_DOUBLE_EQ(reports[2].point.x, 100) << "the ray starts inside";

    // A single object instead of a group.
    int single = 0;
    RayCollision::checkObjectHit(ray, *near, [&](Point* point, Sprite& object) {
        ++single;
        EXPECT_EQ(&object, near.get());
        EXPECT_DOUBLE_EQ(point->x, 70);
        engine::G().points().put(point);
    });
    EXPECT_EQ(single, 1);

    // Diagonal: it crosses the right edge at (20, 4) before the bottom edge at (14, 10).
    ray.set(30, -6, 0, 24);
    const auto diagonal = entries(ray);
    ASSERT_EQ(diagonal.size(), 1u);
    EXPECT_EQ(diagonal[0].object, far.get());
    EXPECT_NEAR(diagonal[0].point.x, 20, 1e-12);
    EXPECT_NEAR(diagonal[0].point.y, 4, 1e-12);
    ray.put();
}

TEST_F(RayCollisionTest, ARayWithoutAreaStillMeetsTheBoxesItCrosses) {
    auto target = add(820, 100, playtest::opaqueGraphic(16, 16));
    // Straight up from the turret: the end's x rounds back to 828, so the ray's box has no width.
    const double theta = std::atan2(-240.0, 0.0);
    Ray& ray = Ray::get(828, 240, 828 + 863 * std::cos(theta), 240 + 863 * std::sin(theta));
    ASSERT_EQ(ray.a->x, ray.b->x);
    Point where;
    EXPECT_EQ(hitOf(ray, 1.0, &where), target.get());
    EXPECT_DOUBLE_EQ(where.y, 115) << "entered at the bottom edge (116), below the frame's last row";
    ray.put();
}

TEST_F(RayCollisionTest, HitsCloserThanHalfAPixelKeepTheirReportOrder) {
    // Leftward ray: the first member's entry lies 0.3 px farther than the second's.
    auto first = add(79.7, 0, playtest::opaqueGraphic(10, 10));
    auto second = add(80, 0, playtest::opaqueGraphic(10, 10));
    Ray& ray = Ray::get(100, 5, 0, 5);
    EXPECT_EQ(hitOf(ray), first.get()) << "equal: walked in report order";

    first->x = 79.4; // 0.6 px farther: now it sorts behind
    EXPECT_EQ(hitOf(ray), second.get());
    ray.put();
}

TEST_F(RayCollisionTest, TheSortIsStableAndAscendingByWholePixels) {
    // Distances k + jitter (jitter < 0.25): equal within one k, ordered between different k. Long enough
    // for the merge steps.
    engine::UniformRandom random(5);
    for (int n : {3, 11, 12, 13, 40, 97}) {
        SCOPED_TRACE(n);
        std::vector<RayHit> hits;
        for (int i = 0; i < n; ++i)
            hits.push_back(hitAt(std::floor(random.next() * 8) * 3 + random.next() * 0.25, i));
        std::vector<RayHit> expected = hits;
        std::stable_sort(expected.begin(), expected.end(), [](const RayHit& l, const RayHit& r) {
            return std::floor(l.distance) < std::floor(r.distance);
        });
        RayCollision::sortHits(hits);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(idOf(hits[i]), idOf(expected[i])) << i;
    }

    // The comparator rounds the difference: [-0.5, 0.5) is equal.
    EXPECT_EQ(RayCollision::compare(hitAt(10, 0), hitAt(10.5, 1)), 0);
    EXPECT_EQ(RayCollision::compare(hitAt(10.5, 0), hitAt(10, 1)), 1);
    EXPECT_EQ(RayCollision::compare(hitAt(10, 0), hitAt(10.51, 1)), -1);
}

TEST_F(RayCollisionTest, AMemberCrossedOnlyThroughTransparentPixelsIsSkipped) {
    // The nearer member is opaque only in its top row, above the ray.
    auto hollow =
        add(60, 0,
            playtest::fixtureGraphic(10, 10, [](int, int y) { return y == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu; }));
    auto solid = add(20, 0, playtest::opaqueGraphic(10, 10));
    Ray& ray = Ray::get(100, 5, 0, 5);
    Point where;
    EXPECT_EQ(hitOf(ray, 1.0, &where), solid.get());
    EXPECT_DOUBLE_EQ(where.x, 29) << "one step past the entry on its right edge";
    EXPECT_EQ(hitOf(ray, 2.0), solid.get()) << "a coarser step too";
    (void)hollow;
    ray.put();
}

TEST_F(RayCollisionTest, OnlyFullyOpaquePixelsOfFullyOpaqueSpritesStopTheBeam) {
    auto faded = add(60, 0, playtest::opaqueGraphic(10, 10));
    faded->setAlpha(0.99);
    auto almost = add(40, 0, playtest::fixtureGraphic(10, 10, [](int, int) { return 0xFEFFFFFFu; }));
    Ray& ray = Ray::get(100, 5, 0, 5);
    EXPECT_EQ(hitOf(ray), nullptr);

    faded->setAlpha(1);
    EXPECT_EQ(hitOf(ray), faded.get());
    (void)almost;
    ray.put();
}

TEST_F(RayCollisionTest, TheWalkFollowsTheSpritesTransformAndStaysInsideItsBox) {
    // Opaque in the frame's right half only; flipped, the left half of the box is opaque.
    auto half =
        add(50, 0,
            playtest::fixtureGraphic(10, 10, [](int x, int) { return x >= 5 ? 0xFFFFFFFFu : 0x00FFFFFFu; }));
    Ray& ray = Ray::get(0, 5, 100, 5); // rightward: enters at the left edge
    Point where;
    ASSERT_EQ(hitOf(ray, 1.0, &where), half.get());
    EXPECT_DOUBLE_EQ(where.x, 55);
    half->flipX = true;
    ASSERT_EQ(hitOf(ray, 1.0, &where), half.get());
    EXPECT_DOUBLE_EQ(where.x, 50);

    // A hitbox narrower than the frame: the opaque half lies outside the box and is never walked.
    half->flipX = false;
    half->width = 4;
    EXPECT_EQ(hitOf(ray), nullptr);

    // Scaled 2x with the hitbox fitted to it: box and drawn frame span 50..70, the opaque half 60..70.
    half->scale = {2, 2};
    half->updateHitbox();
    ASSERT_EQ(hitOf(ray, 1.0, &where), half.get());
    EXPECT_DOUBLE_EQ(where.x, 60);
    ray.put();
}

TEST_F(RayCollisionTest, AStepBeyondTwiceTheRemainingLengthTestsNothing) {
    auto target = add(50, 0, playtest::opaqueGraphic(10, 10));
    Ray& ray = Ray::get(0, 5, 54, 5); // enters at the left edge, ends 4 px inside the box
    EXPECT_EQ(hitOf(ray, 1.0), target.get());
    EXPECT_EQ(hitOf(ray, 7.0), target.get()) << "4 / 7 rounds to one step: the entry pixel is tested";
    EXPECT_EQ(hitOf(ray, 9.0), nullptr) << "4 / 9 rounds to no step";
    EXPECT_EQ(hitOf(ray, 0.0), nullptr) << "a step of 0 gets nowhere";
    ray.put();
}

TEST_F(RayCollisionTest, OnlyTheHitsPointLeavesThePool) {
    for (int i = 0; i < 5; ++i)
        add(10 + i * 15, 0, playtest::opaqueGraphic(10, 10));
    Ray& ray = Ray::get(100, 5, 0, 5);
    const std::size_t before = pointsOut();
    Point* handed = nullptr;
    RayCollision::pixelPerfectRayCheck(ray, group, 1.0, [&](Point* point, Sprite&) { handed = point; });
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(pointsOut(), before + 1);
    engine::G().points().put(handed);

    // Warm: checks make no new points and no new rays.
    const std::size_t points = engine::G().points().created();
    const std::size_t rays = Ray::_pool.created();
    for (int i = 0; i < 10; ++i)
        hitOf(ray);
    EXPECT_EQ(engine::G().points().created(), points);
    EXPECT_EQ(Ray::_pool.created(), rays);
    EXPECT_EQ(pointsOut(), before);
    ray.put();
}

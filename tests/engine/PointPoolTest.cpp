/*
 * Checks that PointPool keeps a handed-back point only once, returns it reset to (0, 0), refuses
 * points it did not make and null, and reuses its own points under steady get/put cycles, so the
 * number it creates stays at the most ever taken out at one time.
 */
#include "engine/PointPool.hpp"

#include <gtest/gtest.h>

#include <vector>

using engine::Point;
using engine::PointPool;

TEST(PointPool, APointHandedBackTwiceIsStoredOnce) {
    PointPool pool;
    Point* p = pool.get();
    p->x = 3;
    p->y = 4;
    pool.put(p);
    // A second put of the same pointer must not add a second free slot, or two later get() calls
    // would both receive p.
    pool.put(p);
    EXPECT_EQ(pool.available(), 1u);

    Point* again = pool.get();
    EXPECT_EQ(again, p);
    EXPECT_DOUBLE_EQ(again->x, 0) << "points come fresh at (0, 0)";
    EXPECT_DOUBLE_EQ(again->y, 0);
    EXPECT_NE(pool.get(), p) << "it was handed out once only";

    Point foreign;
    pool.put(&foreign);
    pool.put(nullptr);
    EXPECT_EQ(pool.available(), 0u) << "only points of this pool go back into it";
}

TEST(PointPool, SteadyUseMakesNoNewPoints) {
    PointPool pool;
    std::vector<Point*> taken;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 100; ++i)
            taken.push_back(pool.get());
        for (Point* p : taken)
            pool.put(p);
        taken.clear();
    }
    // Fifty rounds of taking 100 and giving all 100 back create only the first 100, because every
    // later get() is served from returned points.
    EXPECT_EQ(pool.created(), 100u);
    EXPECT_EQ(pool.available(), 100u);
}

/*
 * Tests Overlap, which finds overlapping solid, existing objects between objects and groups and,
 * in collide, pushes them apart along the axis they moved on. separate reads each object's last
 * position to find that axis, moves a movable object the whole overlap away from an immovable one
 * or splits the overlap between two movables, and sets their velocities; a box resting against an
 * immovable wall while pushing into it also counts as separated. The tests compare the pairs,
 * order and results of check and collide with brute-force loops over every pair, and check that
 * callbacks may kill members or run nested checks.
 */
#include "engine/Overlap.hpp"
#include "engine/Group.hpp"
#include "engine/UniformRandom.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using engine::Group;
using engine::Object;
using engine::Overlap;

namespace {

/// An object that moved from (lastX, y) to (x, y) in the last update.
std::shared_ptr<Object> moved(double lastX, double x, double y, double size = 10) {
    // last is set to lastX on the same y, so the object shows movement on x only.
    auto object = std::make_shared<Object>(x, y, size, size);
    object->last = {lastX, y};
    return object;
}

using Pairs = std::vector<std::pair<Object*, Object*>>;

} // namespace

TEST(Overlap, AnImmovableObjectHoldsAndHandsOverItsVelocity) {
    for (bool immovableFirst : {false, true}) {
        SCOPED_TRACE(immovableFirst);
        // A walker moved right from 0 to 4 into a defence at 12: 2 pixels of overlap.
        auto walker = moved(0, 4, 0);
        // The y velocity of 5 must survive, since only the x axis is separated.
        walker->velocity = {240, 5};
        auto wall = moved(12, 12, 0);
        wall->immovable = true;
        wall->velocity = {7, 0};
        // Both argument orders must give the same result, so which side is immovable does not
        // depend on position in the call.
        const bool separated =
            immovableFirst ? Overlap::separate(*wall, *walker) : Overlap::separate(*walker, *wall);
        EXPECT_TRUE(separated);
        EXPECT_DOUBLE_EQ(walker->x, 2) << "the whole overlap";
        EXPECT_DOUBLE_EQ(walker->velocity.x, 7) << "the immovable one's velocity on that axis";
        EXPECT_DOUBLE_EQ(walker->velocity.y, 5);
        EXPECT_DOUBLE_EQ(wall->x, 12);
        EXPECT_DOUBLE_EQ(wall->velocity.x, 7);
    }
}

TEST(Overlap, TwoMovableObjectsShareTheOverlap) {
    // The same 2-pixel overlap between two movables is split 1 and 1, so a goes from 4 to 3 and b
    // from 12 to 13, and both end with x velocity 60, half of a's 120.
    auto a = moved(0, 4, 0);
    a->velocity = {120, 0};
    auto b = moved(12, 12, 0);
    EXPECT_TRUE(Overlap::separate(*a, *b));
    EXPECT_DOUBLE_EQ(a->x, 3);
    EXPECT_DOUBLE_EQ(b->x, 13);
    EXPECT_DOUBLE_EQ(a->velocity.x, 60);
    EXPECT_DOUBLE_EQ(b->velocity.x, 60);

    // On y: one falling onto another that stands still.
    Object top(0, 5, 10, 10), bottom(0, 12, 10, 10);
    top.last = {0, 1};
    EXPECT_TRUE(Overlap::separate(top, bottom));
    EXPECT_DOUBLE_EQ(top.y, 3.5);
    EXPECT_DOUBLE_EQ(bottom.y, 13.5);
}

TEST(Overlap, AnObjectRestingAgainstAnImmovableOneAndPushingStaysHeld) {
    struct Case {
        const char* what;
        double x, velocityX, y;
        bool held;
    };
    // A wall at x 20..30, y 0..10 with a velocity of -1 on x; a 10 x 10 object that did not move since the
    // last update.
    const Case cases[] = {
        {"touching from the left, pushing", 10, 128, 0, true},
        {"a rounding gap is still contact", 10 - 1e-12, 128, 0, true},
        {"a rounding overlap too", 10 + 1e-12, 128, 0, true},
        {"touching from the right, pushing", 30, -50, 0, true},
        {"keeping pace with the wall", 10, -1, 0, false},
        {"walking away", 30, 50, 0, false},
        {"a gap", 9, 128, 0, false},
        {"touching at a corner only", 10, 128, 10, false},
    };
    // A walker counts as held when it touches the wall on the side it pushes toward, faster than
    // the wall's −1: 128 from the left and −50 from the right count, −1 from the left only keeps
    // pace and 50 from the right moves away. Gaps or overlaps of 1e−12 still count as touching, a
    // 1-pixel gap does not, and boxes meeting only at a corner are not in contact.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group<Object> walkers, walls;
        auto walker = walkers.add(std::make_shared<Object>(c.x, c.y, 10, 10));
        walker->velocity = {c.velocityX, 3};
        auto wall = walls.add(std::make_shared<Object>(20, 0, 10, 10));
        wall->immovable = true;
        wall->velocity = {-1, 0};
        Overlap overlap;
        int notified = 0;
        // collide returns whether any pair was separated; a held contact counts as one and is
        // notified once.
        EXPECT_EQ(overlap.collide(walkers, walls, [&](Object&, Object&) { ++notified; }), c.held);
        EXPECT_EQ(notified, c.held ? 1 : 0);
        if (c.held) {
            EXPECT_EQ(walker->x, c.velocityX > 0 ? 10 : 30) << "placed against it";
            EXPECT_EQ(walker->velocity.x, -1) << "the wall's velocity";
            EXPECT_EQ(walker->velocity.y, 3);
        } else {
            EXPECT_EQ(walker->x, c.x);
            EXPECT_EQ(walker->velocity.x, c.velocityX);
        }
        EXPECT_EQ(wall->x, 20);
        EXPECT_FALSE(overlap.check(walkers, walls)) << "a plain check does not count touching boxes";
    }

    // Two movable objects that touch are left alone.
    Object a(10, 0, 10, 10), b(20, 0, 10, 10);
    a.velocity = {100, 0};
    EXPECT_FALSE(Overlap::separate(a, b));
    EXPECT_EQ(a.velocity.x, 100);
}

TEST(Overlap, RestingContactsAreFoundThroughTheGridToo) {
    // A row of walls 16 apart with a walker touching each from the left, over many grid cells; one of
    // them a hair away, across whatever cell border lies there.
    Group<Object> walkers, walls;
    // Walls start at 40i + 16 and walkers at 40i, each 16 wide, so every walker's right edge meets
    // its wall exactly, except that walker 7 overlaps its wall by 1e−10.
    for (int i = 0; i < 60; ++i) {
        auto wall = walls.add(std::make_shared<Object>(40.0 * i + 16, 0, 16, 16));
        wall->immovable = true;
        auto walker = walkers.add(std::make_shared<Object>(40.0 * i + (i == 7 ? 1e-10 : 0), 0, 16, 16));
        walker->velocity = {128, 0};
    }
    Overlap overlap;
    int notified = 0;
    overlap.collide(walkers, walls, [&](Object& a, Object& b) {
        ++notified;
        // After collide every pair sits exactly edge to edge, including walker 7, which is put
        // back against its wall.
        EXPECT_EQ(a.x + a.width, b.x);
    });
    // All 60 contacts are found, wherever the grid's cell borders fall between them.
    EXPECT_EQ(notified, 60);
}

TEST(Overlap, SeparationNeedsMovementOnTheAxisAndAMovableObject) {
    Object a(0, 0, 10, 10), b(5, 5, 10, 10);
    EXPECT_FALSE(Overlap::separate(a, b)) << "neither moved: no axis of movement";

    auto deep = moved(0, 1, 0);
    auto other = moved(2, 2, 0);
    EXPECT_FALSE(Overlap::separate(*deep, *other)) << "8 pixels deep after a move of 1: beyond move + bias";

    // Two walkers at the same speed: their moves differ only by rounding, which is no axis of movement.
    Object left(0.1, 0, 10, 10), right(5.3, 0, 10, 10);
    left.velocity = right.velocity = {128, 0};
    left.update(1.0 / 60);
    right.update(1.0 / 60);
    // The assertion confirms the two moves really differ in their last bits, so the test reaches
    // the rounding tolerance instead of passing on equal moves.
    ASSERT_NE(left.x - left.last.x, right.x - right.last.x);
    EXPECT_FALSE(Overlap::separate(left, right));

    auto c = moved(0, 4, 0);
    auto d = moved(12, 12, 0);
    // With both immovable neither can give way, so nothing is separated and c stays at 4.
    c->immovable = d->immovable = true;
    EXPECT_FALSE(Overlap::separate(*c, *d));
    EXPECT_DOUBLE_EQ(c->x, 4);
}

TEST(Overlap, WithSeparationOnlySeparatedPairsAreNotified) {
    Group<Object> enemies, walls;
    auto standing = enemies.add(std::make_shared<Object>(0, 0, 10, 10)); // overlaps, did not move
    // walking moved from 96 to 100 into wallB at 108, 2 pixels deep, and is pushed back to 98;
    // standing overlaps wallA but never moved, so collide neither moves it nor reports it.
    auto walking = enemies.add(moved(96, 100, 0));
    auto wallA = walls.add(std::make_shared<Object>(5, 0, 10, 10));
    auto wallB = walls.add(std::make_shared<Object>(108, 0, 10, 10));
    wallA->immovable = wallB->immovable = true;

    Overlap overlap;
    Pairs notified;
    auto record = [&](Object& a, Object& b) { notified.emplace_back(&a, &b); };
    EXPECT_TRUE(overlap.collide(enemies, walls, record));
    EXPECT_EQ(notified, (Pairs{{walking.get(), wallB.get()}}));
    EXPECT_DOUBLE_EQ(walking->x, 98);

    notified.clear();
    // After collide walking only touches wallB edge to edge, which check does not count, while
    // standing still overlaps wallA, so only that pair is reported.
    overlap.check(enemies, walls, record);
    EXPECT_EQ(notified, (Pairs{{standing.get(), wallA.get()}})) << "the separated pair only touches now";
}

TEST(Overlap, GroupAgainstItselfReportsEachOverlappingPairOnceInMemberOrder) {
    engine::UniformRandom random(3);
    Group<Object> group;
    // 600 boxes from a fixed seed; the dead member, the non-solid member and the empty slot made
    // below must each be left out.
    for (int i = 0; i < 600; ++i) {
        const double size = 4 + random.next() * 20;
        group.add(std::make_shared<Object>(random.next() * 400, random.next() * 200, size, size));
    }
    group.at(5)->kill();
    group.at(9)->solid = false;
    group.remove(group.at(13));

    Pairs expected;
    // The expected list walks i < j in member order, so each pair appears once with the lower slot
    // first, which check of a group against itself must reproduce.
    for (std::size_t i = 0; i < group.length(); ++i) {
        for (std::size_t j = i + 1; j < group.length(); ++j) {
            auto a = group.at(i), b = group.at(j);
            if (a && b && a->exists && b->exists && a->solid && b->solid && Overlap::boxesOverlap(*a, *b))
                expected.emplace_back(a.get(), b.get());
        }
    }
    // Over 200 overlapping pairs makes sure the comparison covers many pairs rather than a nearly
    // empty case.
    ASSERT_GT(expected.size(), 200u);

    Overlap overlap;
    Pairs notified;
    overlap.check(group, group, [&](Object& a, Object& b) { notified.emplace_back(&a, &b); });
    EXPECT_EQ(notified, expected);
}

TEST(Overlap, SeparatingACrowdGivesTheSameResultAsTestingEveryPair) {
    // crowd reseeds with the same value on each call, so both groups start identical.
    auto crowd = [](Group<Object>& group) {
        engine::UniformRandom random(11);
        for (int i = 0; i < 500; ++i) {
            auto object = std::make_shared<Object>(random.next() * 300, random.next() * 150, 16, 16);
            // last lies up to 4 to the left and 2 above the position, so most objects have moved
            // on both axes.
            object->last = {object->x - random.next() * 4, object->y - random.next() * 2};
            object->velocity = {random.next() * 200, 0};
            object->immovable = random.next() < 0.1;
            group.add(object);
        }
    };
    Group<Object> viaGrid, viaAllPairs;
    crowd(viaGrid);
    crowd(viaAllPairs);

    Overlap overlap;
    std::vector<std::pair<std::size_t, std::size_t>> gridPairs, allPairs;
    // indexOf returns the member's slot, or length() when the object is not in the group.
    auto indexOf = [](Group<Object>& group, Object& o) {
        for (std::size_t i = 0; i < group.length(); ++i)
            if (group.at(i).get() == &o)
                return i;
        return group.length();
    };
    overlap.collide(viaGrid, viaGrid, [&](Object& a, Object& b) {
        gridPairs.emplace_back(indexOf(viaGrid, a), indexOf(viaGrid, b));
    });

    // The reference: every pair that overlapped at the start, in member order, tested as it stands.
    std::vector<std::pair<std::size_t, std::size_t>> candidates;
    // Candidates come from the starting boxes, and each is tested again at its turn, since
    // separating an earlier pair may already have moved it apart.
    for (std::size_t i = 0; i < viaAllPairs.length(); ++i)
        for (std::size_t j = i + 1; j < viaAllPairs.length(); ++j)
            if (Overlap::boxesMeet(*viaAllPairs.at(i), *viaAllPairs.at(j)))
                candidates.emplace_back(i, j);
    for (auto [i, j] : candidates)
        if (Overlap::boxesMeet(*viaAllPairs.at(i), *viaAllPairs.at(j)) &&
            Overlap::separate(*viaAllPairs.at(i), *viaAllPairs.at(j)))
            allPairs.emplace_back(i, j);

    ASSERT_GT(allPairs.size(), 50u);
    // Equal pair lists plus equal positions and velocities show that collide of a group against
    // itself separates the same pairs, in the same order, as the all-pairs loop.
    EXPECT_EQ(gridPairs, allPairs);
    for (std::size_t i = 0; i < viaGrid.length(); ++i) {
        EXPECT_EQ(viaGrid.at(i)->x, viaAllPairs.at(i)->x) << i;
        EXPECT_EQ(viaGrid.at(i)->y, viaAllPairs.at(i)->y) << i;
        EXPECT_EQ(viaGrid.at(i)->velocity.x, viaAllPairs.at(i)->velocity.x) << i;
    }
}

TEST(Overlap, PairsNeedAreaAndLivingMembersAndComeInOrder) {
    // probe spans x 0..100: far at 50 and near at (5, 5) overlap it, touching at 100 only meets
    // its edge, and victim at 20 would overlap but is killed during the check.
    auto probe = std::make_shared<Object>(0, 0, 100, 10);
    Group<Object> group;
    auto far = group.add(std::make_shared<Object>(50, 0, 10, 10));
    auto touching = group.add(std::make_shared<Object>(100, 0, 10, 10));
    auto near = group.add(std::make_shared<Object>(5, 5, 10, 10));
    auto victim = group.add(std::make_shared<Object>(20, 0, 10, 10));

    Overlap overlap;
    Pairs notified;
    overlap.check(*probe, group, [&](Object& a, Object& b) {
        notified.emplace_back(&a, &b);
        if (&b == far.get())
            victim->kill(); // killed by an earlier pair: skipped later in the same check
    });
    EXPECT_EQ(notified, (Pairs{{probe.get(), far.get()}, {probe.get(), near.get()}}));

    // Group against object: the group's members come first in each pair.
    notified.clear();
    overlap.check(group, probe, [&](Object& a, Object& b) { notified.emplace_back(&a, &b); });
    EXPECT_EQ(notified, (Pairs{{far.get(), probe.get()}, {near.get(), probe.get()}}));
}

TEST(Overlap, ACallbackMayRunACheckOfItsOwn) {
    Group<Object> a, b;
    for (int i = 0; i < 20; ++i) {
        // a members sit at 5i and b members at 5i + 2, each 8 wide, so every a overlaps the b at
        // its own index and at both neighbouring indices.
        a.add(std::make_shared<Object>(i * 5.0, 0, 8, 8));
        b.add(std::make_shared<Object>(i * 5.0 + 2, 2, 8, 8));
    }
    Overlap overlap;
    int outer = 0, inner = 0;
    // The first callback starts a nested check of b against itself; both totals must match running
    // the checks apart: 58 a–b pairs (3 per member, minus 2 at the ends) and 19 neighbouring b
    // pairs.
    overlap.check(a, b, [&](Object&, Object&) {
        if (outer++ == 0)
            overlap.check(b, b, [&](Object&, Object&) { ++inner; });
    });
    EXPECT_EQ(outer, 58);
    EXPECT_EQ(inner, 19);
}

/*
 * Tests the slot rules of Group: remove leaves an empty slot that the next add fills, an empty
 * group reports -1 for both counts, and kill marks members dead without removing them.
 * recycleExact revives only a dead member of exactly the requested class and recycleDerived also
 * takes subclasses; both fall back to a factory whose result is added. It also checks that
 * forEachAlive reaches members added while it runs and that sort is stable with empty slots last.
 */
#include "engine/Group.hpp"

#include <gtest/gtest.h>

using engine::Basic;
using engine::Group;

namespace {
// These types add nothing to Basic; they differ only in dynamic type, which is what the recycle
// tests tell apart.
struct Thing : Basic {};
struct OtherThing : Basic {};
struct DerivedThing : Thing {};
} // namespace

TEST(Group, CountsAreMinusOneWithoutMembersAndAddFillsFirstEmptySlot) {
    Group<Basic> group;
    EXPECT_EQ(group.countLiving(), -1);
    EXPECT_EQ(group.countDead(), -1);

    auto a = group.add(std::make_shared<Thing>());
    auto b = group.add(std::make_shared<Thing>());
    auto c = group.add(std::make_shared<Thing>());
    // Removing a empties slot 0 but keeps the length at 3.
    group.remove(a);
    EXPECT_EQ(group.length(), 3u);
    EXPECT_TRUE(b->exists) << "remove never destroys";

    // d lands in the emptied slot 0 instead of being appended, so the length stays 3.
    auto d = group.add(std::make_shared<Thing>());
    EXPECT_EQ(group.at(0), d);
    EXPECT_EQ(group.length(), 3u);

    // c stays in the group after kill: b and d alive, c dead gives counts of 2 and 1.
    c->kill();
    EXPECT_EQ(group.countLiving(), 2);
    EXPECT_EQ(group.countDead(), 1);
}

TEST(Group, RecycleExactRevivesOnlyTheSameClass) {
    Group<Basic> group;
    // Both members are killed, so only their class decides whether recycling may take them.
    auto derived = group.add(std::make_shared<DerivedThing>());
    auto other = group.add(std::make_shared<OtherThing>());
    derived->kill();
    other->kill();

    int made = 0;
    auto thing = group.recycleExact<Thing>([&] {
        ++made;
        return std::make_shared<Thing>();
    });
    EXPECT_EQ(made, 1) << "a dead DerivedThing is not an exact Thing";
    EXPECT_FALSE(derived->exists);
    EXPECT_TRUE(group.contains(thing)) << "the made one is added";

    // A dead exact Thing after the dead DerivedThing is revived in place; nothing is made.
    thing->kill();
    // thing is now the only dead member that is exactly a Thing, so it is revived in place and
    // returned while the DerivedThing stays dead.
    auto again = group.recycleExact<Thing>([&] {
        ++made;
        return std::make_shared<Thing>();
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(again, thing);
    EXPECT_TRUE(thing->alive && thing->exists);
    EXPECT_FALSE(derived->exists);

    // The only dead member that is a Thing or derives from one is the DerivedThing, so it is
    // revived and the factory is not called.
    auto viaDerived = group.recycleDerived<Thing>([&] {
        ++made;
        return std::make_shared<Thing>();
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(viaDerived, derived);
    EXPECT_TRUE(derived->alive);
}

TEST(Group, IterationVisitsMembersAddedDuringIt) {
    Group<Basic> group;
    group.add(std::make_shared<Thing>());
    int visited = 0;
    // The first visit adds a second member; visited reaching 2 shows the iteration covers members
    // added while it runs.
    group.forEachAlive([&](const auto&) {
        if (++visited == 1)
            group.add(std::make_shared<Thing>());
    });
    EXPECT_EQ(visited, 2);
}

TEST(Group, SortIsStableAndPutsEmptySlotsLast) {
    struct Ranked : Basic {
        explicit Ranked(int rank) : rank(rank) {}
        int rank;
    };
    Group<Ranked> group;
    auto a = group.add(std::make_shared<Ranked>(2));
    // gap is added and then removed only to leave an empty slot at index 1 before sorting.
    auto gap = group.add(std::make_shared<Ranked>(0));
    auto b = group.add(std::make_shared<Ranked>(1));
    auto c = group.add(std::make_shared<Ranked>(2));
    group.remove(gap);
    // Sorting by rank gives b (1), then a and c (both 2) in the order they were added, with the
    // emptied slot moved to index 3.
    group.sort([](const Ranked& x, const Ranked& y) { return x.rank < y.rank; });
    EXPECT_EQ(group.at(0), b);
    EXPECT_EQ(group.at(1), a);
    EXPECT_EQ(group.at(2), c) << "equal ranks keep their order";
    EXPECT_EQ(group.at(3), nullptr);
}

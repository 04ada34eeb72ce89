/*
 * Checks how beach castles behave, using the fixture's `host` for assets and its shared `castles`
 * group. A CastleSmall has one health and a CastleLarge has two. Hits pass through `hurt`, which
 * changes health, frame and `alive` and then starts an immunity timer. A dying large castle breaks
 * into four small pieces in `castles`; it first revives the group's dead CastleSmall members in
 * group order and appends new ones only for what is left over. Several tests depend on the group
 * order, so each builds the group step by step.
 */
#include "CastleFixture.hpp"

#include <gtest/gtest.h>

using namespace brakmor;

namespace {

using CastleTest = castletest::CastleTest;

/// A small castle of a kind of its own: not a CastleSmall as far as recycling goes.
class OtherSmall : public CastleSmall {};

/// Position, health and frame of every member of `group`, in member order.
struct Member {
    // One snapshot per group member. The defaulted `==` lets whole vectors be compared at once, so
    // a failure prints every member and not just the first field that differs.
    double x, y, health;
    int frame;
    bool alive;
    bool operator==(const Member&) const = default;
};
// Copies the members in the group's own order, which is the order in which they were added or
// revived in place, so index positions in the expected vectors matter.
std::vector<Member> members(const engine::Group<AbstractShield>& group) {
    std::vector<Member> out;
    for (const auto& m : group.members())
        out.push_back({m->x, m->y, m->health, m->frame(), m->alive});
    return out;
}

// A small castle uses a 16-pixel frame of its image and a large one a 32-pixel frame. Both have
// two frames, with frame 0 for the intact look, and both are solid and immovable.
TEST_F(CastleTest, CastlesAreSolidImmovableFramesOfTheirBeachImages) {
    CastleSmall small(10, 20);
    CastleLarge large(castles, 30, 40);
    EXPECT_EQ(small.graphic(), host.globals().assets->graphic(CastleSmall::IMAGE, 16, 16));
    EXPECT_EQ(large.graphic(), host.globals().assets->graphic(CastleLarge::IMAGE, 32, 32));
    for (const AbstractShield* castle :
         {static_cast<AbstractShield*>(&small), static_cast<AbstractShield*>(&large)}) {
        EXPECT_EQ(castle->frameCount(), 2);
        EXPECT_EQ(castle->frame(), 0);
        EXPECT_TRUE(castle->solid);
        EXPECT_TRUE(castle->immovable);
    }
    EXPECT_EQ(small.width, 16);
    EXPECT_EQ(large.width, 32);
    EXPECT_EQ(small.health, 1);
    EXPECT_EQ(large.health, 2);
    EXPECT_EQ(large.x, 30);
    EXPECT_EQ(large.y, 40);
}

// The first hit leaves min(health − damage, 1). For example, a large castle hit for 1.5 drops from
// 2 to 0.5 and shows frame 1, while a hit of 0.5 leaves 1 and keeps frame 0. A small castle shows
// frame 1 after any hit, even a negative one whose result (1.5) is capped back to 1.
TEST_F(CastleTest, TheFirstHitLeavesAtMostOneHealthAndTheFrameFollowsTheHealth) {
    struct Case {
        bool large;
        double damage;
        double health;
        int frame;
        bool alive;
    };
    const Case cases[] = {
        {true, 0.5, 1, 0, true},    {true, 1, 1, 0, true},   {true, 1.5, 0.5, 1, true},
        {true, 2, 0, 1, false},     {true, 3, -1, 1, false}, {false, 0.01, 0.99, 1, true},
        {false, 0.5, 0.5, 1, true}, {false, 1, 0, 1, false}, {false, -0.5, 1, 1, true},
    };
    for (const Case& c : cases) {
        // Emptying the group first lets the length check count only this case's castle and the
        // pieces it breaks into: 1 plus 4 when a large one dies.
        castles->clear();
        std::shared_ptr<AbstractShield> castle =
            c.large ? std::shared_ptr<AbstractShield>(std::make_shared<CastleLarge>(castles, 576, 32))
                    : std::make_shared<CastleSmall>(576, 32);
        castles->add(castle);
        castle->hurt(c.damage);
        const std::string what = (c.large ? "large, " : "small, ") + std::to_string(c.damage);
        EXPECT_DOUBLE_EQ(castle->health, c.health) << what;
        EXPECT_EQ(castle->frame(), c.frame) << what;
        EXPECT_EQ(castle->alive, c.alive) << what;
        EXPECT_EQ(castles->length(), c.large && !c.alive ? 5u : 1u)
            << what << ": only a dying large castle breaks";
    }
}

TEST_F(CastleTest, HitsOfHalfAPointBreakALargeCastleAtTheThirdAndEachPieceAtItsSecond) {
    auto large = std::make_shared<CastleLarge>(castles, 576, 32);
    castles->add(large);
    // Zeroing `immuneTimer` before each hit makes every hit count. Without it, the hits that
    // follow would land inside the immunity window and be ignored.
    const auto hit = [](AbstractShield& castle) {
        castle.immuneTimer = 0;
        castle.hurt(0.5);
    };
    // Health goes 2 → 1 (capped) → 0.5 → 0. The frame changes only once the health is below 1, and
    // the third hit breaks the castle.
    hit(*large);
    EXPECT_EQ(large->health, 1);
    EXPECT_EQ(large->frame(), 0);
    hit(*large);
    EXPECT_EQ(large->health, 0.5);
    EXPECT_EQ(large->frame(), 1);
    hit(*large);
    EXPECT_FALSE(large->alive);
    ASSERT_EQ(castles->length(), 5u);
    const auto piece = castles->at(1);
    hit(*piece);
    EXPECT_TRUE(piece->alive);
    EXPECT_EQ(piece->frame(), 1);
    hit(*piece);
    EXPECT_FALSE(piece->alive);
    // Three living castles remain: the pieces that were never hit. The dead large castle at index
    // 0 and the piece at index 1 are not counted.
    EXPECT_EQ(castles->countLiving(), 3);
}

// The pieces sit at the large castle's corner offset by 0 or 16, so four 16-pixel castles exactly
// cover its 32-pixel square. They are appended in row order: top-left, top-right, bottom-left,
// bottom-right.
TEST_F(CastleTest, ALargeCastleBreaksIntoFourWholeSmallCastlesCoveringItsSquare) {
    auto large = std::make_shared<CastleLarge>(castles, 576, 32);
    castles->add(large);
    large->hurt(2);
    EXPECT_EQ(members(*castles), (std::vector<Member>{{576, 32, 0, 1, false},
                                                      {576, 32, 1, 0, true},
                                                      {592, 32, 1, 0, true},
                                                      {576, 48, 1, 0, true},
                                                      {592, 48, 1, 0, true}}))
        << "the dead large castle stays in the group";
    // Checks the exact dynamic type, so a subclass such as OtherSmall would fail here.
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(typeid(*castles->at(i)), typeid(CastleSmall));
}

// The group ends up as [OtherSmall (dead), large at 200 (dead), four pieces at indices 2–5].
// Indices 2 and 4 are then killed. The next large castle to break reuses those two in index order
// for its first two corners and appends only the last two.
TEST_F(CastleTest, ABreakingCastleRevivesTheGroupsDeadSmallCastlesInOrderBeforeMakingNew) {
    castles->add(std::make_shared<OtherSmall>())->kill();
    const auto deadLarge = castles->add(std::make_shared<CastleLarge>(castles, 200, 200));
    deadLarge->kill(); // four new pieces: the other kind is not recycled
    ASSERT_EQ(castles->length(), 6u);
    const auto first = castles->at(2), second = castles->at(4);
    for (const auto& piece : {first, second})
        piece->hurt(5); // damaged frame, dead

    auto large = castles->add(std::make_shared<CastleLarge>(castles, 576, 32));
    large->kill();
    // Revived pieces come back with health 1 and frame 0 at their new place. A castle ended by
    // `kill` keeps its full health: the large castles still show 2.
    EXPECT_EQ(members(*castles), (std::vector<Member>{{0, 0, 1, 0, false},
                                                      {200, 200, 2, 0, false},
                                                      {576, 32, 1, 0, true},
                                                      {216, 200, 1, 0, true},
                                                      {592, 32, 1, 0, true},
                                                      {216, 216, 1, 0, true},
                                                      {576, 32, 2, 0, false},
                                                      {576, 48, 1, 0, true},
                                                      {592, 48, 1, 0, true}}));
    EXPECT_EQ(castles->at(2), first);
    EXPECT_EQ(castles->at(4), second);
    EXPECT_EQ(typeid(*castles->at(0)), typeid(OtherSmall));

    large->kill();
    EXPECT_EQ(castles->length(), 9u) << "a dead castle does not break again";
    // The six living castles are indices 2–5, all revived or untouched, and the two pieces
    // appended at 7 and 8.
    EXPECT_EQ(castles->countLiving(), 6);
}

// `revive` restores full health (1 or 2) and the intact frame, even after a hit far below zero.
TEST_F(CastleTest, RevivedCastlesAreWholeAgain) {
    auto small = std::make_shared<CastleSmall>();
    auto large = std::make_shared<CastleLarge>(castles);
    for (const auto& castle :
         {std::shared_ptr<AbstractShield>(small), std::shared_ptr<AbstractShield>(large)}) {
        castle->hurt(5);
        castle->revive();
        EXPECT_EQ(castle->frame(), 0);
        EXPECT_TRUE(castle->alive);
    }
    EXPECT_EQ(small->health, 1);
    EXPECT_EQ(large->health, 2);
}

// The first hit starts the immunity, so the second call in each pair changes nothing. The small
// castle stays at 0.5 on frame 1, and the large one stays at the capped 1 on frame 0.
TEST_F(CastleTest, AHitDuringTheImmunityChangesNeitherHealthNorFrame) {
    CastleSmall small;
    CastleLarge large(castles);
    small.hurt(0.5);
    small.hurt(1);
    EXPECT_EQ(small.health, 0.5);
    EXPECT_EQ(small.frame(), 1);
    EXPECT_TRUE(small.alive);

    large.hurt(0.5);
    large.hurt(1.5);
    EXPECT_EQ(large.health, 1);
    EXPECT_EQ(large.frame(), 0);

    // Revived while still immune: the ignored hit still caps the health of 2 at 1, and it looks intact.
    large.revive();
    // `revive` does not clear the immunity timer, so the hit that follows is ignored even though
    // the castle is whole again.
    EXPECT_GT(large.immuneTimer, 0);
    large.hurt(1.5);
    EXPECT_EQ(large.health, 1);
    EXPECT_EQ(large.frame(), 0);
}

} // namespace

/*
 * Tests a shield cell's rules: its starting state, a 0.1 s immunity after each accepted hurt (a
 * hit or a heal), healing capped at 1, death at zero health, and opacity taken from health when
 * the cell updates. The fixture adds the cell to a screen before the host starts, so each step()
 * updates the cell by 1/60 s. The last test uses a subclass whose revive leaves health above 1 to
 * show where the cap is applied.
 */
#include "PlayFixture.hpp"

#include "engine/Screen.hpp"
#include "play/AbstractShield.hpp"
#include "play/Shield.hpp"

#include <gtest/gtest.h>

using brakmor::AbstractShield;
using brakmor::Shield;

namespace {

/// A defence that comes back stronger than a shield cell may hold.
class Fortress : public AbstractShield {
public:
    Fortress(double x, double y) : AbstractShield(x, y) {}
    // The base revive runs first and then its health is replaced by 2, so this defence comes back
    // above the cap that a heal would apply.
    void revive() override {
        AbstractShield::revive();
        health = 2;
    }
};

/// Shield cells on a screen that the host steps at 1/60 s.
class ShieldTest : public playtest::AssetTest {
protected:
    // The cell must be on the screen before host.start, or host steps would never update it and
    // its immunity would never run down.
    void SetUp() override {
        screen->add(cell);
        host.start(screen);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            host.step();
    }

    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>();
    std::shared_ptr<Shield> cell = std::make_shared<Shield>(694, 17);
};

} // namespace

TEST_F(ShieldTest, ACellIsASolidImmovableImageWithFullHealth) {
    EXPECT_EQ(cell->x, 694);
    EXPECT_EQ(cell->y, 17);
    EXPECT_EQ(cell->frameWidth(), 14);
    EXPECT_EQ(cell->frameHeight(), 14);
    EXPECT_TRUE(cell->solid);
    EXPECT_TRUE(cell->immovable);
    EXPECT_EQ(cell->health, 1);
    EXPECT_EQ(cell->immuneTimer, 0);
}

TEST_F(ShieldTest, AfterAnAcceptedHitTheCellIgnoresHitsUntilTheSeventhUpdate) {
    cell->hurt(0.1);
    cell->hurt(0.1);
    EXPECT_DOUBLE_EQ(cell->health, 0.9) << "the second attack of the same frame is ignored";
    EXPECT_DOUBLE_EQ(cell->immuneTimer, 0.1);

    // Three steps take 0.05 s off the 0.1 s timer, so the cell is still immune and this hit is
    // dropped.
    step(3); // 0.05 s later
    cell->hurt(0.1);
    EXPECT_DOUBLE_EQ(cell->health, 0.9);

    step(3);
    EXPECT_GT(cell->immuneTimer, 0) << "six steps of 1/60 leave a sliver of the 0.1 s";
    cell->hurt(0.1);
    EXPECT_DOUBLE_EQ(cell->health, 0.9);

    // The seventh step takes the timer to zero or below, so this hit is accepted (0.9 to 0.8) and
    // a new 0.1 s immunity starts.
    step();
    EXPECT_LE(cell->immuneTimer, 0);
    cell->hurt(0.1);
    EXPECT_DOUBLE_EQ(cell->health, 0.8);

    // Attacked on every step, the cell takes one hit every seven updates.
    int taken = 0;
    // Each accepted hit restarts an immunity that needs seven steps to clear, so 70 steps let
    // exactly 10 hits through.
    for (int i = 0; i < 70; ++i) {
        step();
        const double before = cell->health;
        cell->hurt(0.01);
        taken += cell->health < before;
    }
    EXPECT_EQ(taken, 10);
}

TEST_F(ShieldTest, HealingIsCappedAtOneAndStartsAnImmunityOfItsOwn) {
    cell->health = 0.8;
    // A negative amount heals: 0.8 + 0.4 gives 1.2, capped to 1. A heal starts the same 0.1 s
    // immunity as a hit.
    cell->hurt(-0.4);
    EXPECT_EQ(cell->health, 1);
    EXPECT_DOUBLE_EQ(cell->immuneTimer, 0.1);

    // Setting health directly leaves the heal's timer at 0.1, so the next hurt is still inside the
    // immunity.
    cell->health = 0.5;
    cell->hurt(-0.3);
    EXPECT_EQ(cell->health, 0.5) << "a heal during immunity is ignored like a hit";

    // Seven steps clear the timer, so the heal is accepted: 0.5 + 0.3 = 0.8.
    step(7);
    cell->hurt(-0.3);
    EXPECT_DOUBLE_EQ(cell->health, 0.8);
}

TEST_F(ShieldTest, AHitToZeroKillsAndReviveRestoresFullHealthButNotTheTimer) {
    // A hit equal to full health takes it to 0, which kills the cell and clears both alive and
    // exists.
    cell->hurt(1);
    EXPECT_EQ(cell->health, 0);
    EXPECT_FALSE(cell->alive);
    EXPECT_FALSE(cell->exists);

    // The timer is set by hand to show that revive does not clear it.
    cell->immuneTimer = 0.05;
    cell->revive();
    EXPECT_TRUE(cell->alive);
    EXPECT_TRUE(cell->exists);
    EXPECT_EQ(cell->health, 1);
    EXPECT_EQ(cell->immuneTimer, 0.05);

    // reset restores full health and moves the cell to the given position.
    cell->reset(710, 33); // what recycling does
    EXPECT_EQ(cell->health, 1);
    EXPECT_EQ(cell->x, 710);
}

// Opacity is not tied to health directly; it is copied from health during an update.
TEST_F(ShieldTest, OpacityFollowsHealthFromTheNextUpdate) {
    cell->health = 0.25;
    step();
    EXPECT_DOUBLE_EQ(cell->alpha(), 0.25);

    cell->kill();
    cell->revive();
    EXPECT_DOUBLE_EQ(cell->alpha(), 0.25) << "until its next update";
    step();
    EXPECT_DOUBLE_EQ(cell->alpha(), 1.0);

    // Opacity is kept within 0..1 even when health is above 1, as the assertion after this update
    // shows.
    cell->health = 1.5; // a heal never leaves this, but opacity stays within 0..1 anyway
    step();
    EXPECT_DOUBLE_EQ(cell->alpha(), 1.0);
}

TEST_F(ShieldTest, ADefenceRevivedAboveOneKeepsItUntilItsFirstHurtEvenAnIgnoredOne) {
    auto fortress = std::make_shared<Fortress>(10, 20);
    // A subclass takes the solid and immovable settings from the shared base.
    EXPECT_TRUE(fortress->solid && fortress->immovable);
    fortress->kill();
    fortress->revive();
    EXPECT_EQ(fortress->health, 2);
    // An update does not cap health, so the 2 set by revive survives.
    fortress->update(1.0 / 60);
    EXPECT_EQ(fortress->health, 2);

    // With the cell immune, the 0.5 hit is dropped, yet the cap to 1 still applies, so health
    // falls from 2 to 1.
    fortress->immuneTimer = 0.1;
    fortress->hurt(0.5);
    EXPECT_EQ(fortress->health, 1) << "ignored, yet capped";
}

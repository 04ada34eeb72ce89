/*
 * Tests Object's health, reset and movement: hurt subtracts damage and kills at zero or below,
 * reset revives through the overridable revive and leaves the object at rest with no remembered
 * move, and update stores the previous position before moving by velocity times the step unless
 * moves is false.
 */
#include "engine/Object.hpp"

#include <gtest/gtest.h>

using engine::Object;

TEST(Object, HurtKillsAtZeroOrLess) {
    struct Case {
        double health, damage;
        bool alive;
        double left;
    };
    // Negative damage heals (1 − (−0.5) = 1.5), and health of exactly 0 already kills, as does
    // going below it (0.5 − 0.7 = −0.2).
    for (const Case c : {Case{1, 1, false, 0}, Case{1, 0.5, true, 0.5}, Case{0.5, 0.7, false, -0.2},
                         Case{1, -0.5, true, 1.5}, Case{0.25, 0.25, false, 0}}) {
        Object object;
        object.health = c.health;
        object.hurt(c.damage);
        EXPECT_EQ(object.alive, c.alive) << c.health << " - " << c.damage;
        EXPECT_EQ(object.exists, c.alive);
        EXPECT_DOUBLE_EQ(object.health, c.left);
    }
}

TEST(Object, ResetPlacesZeroesVelocityAndRevivesThroughTheOverride) {
    struct Counted : Object {
        int revives = 0;
        void revive() override {
            Object::revive();
            ++revives;
        }
    } object;
    object.velocity = {30, -4};
    // The update and kill leave a velocity, a stale last position and a dead object, all of which
    // reset must undo.
    object.update(1.0 / 60);
    object.kill();

    object.reset(10, 20);
    EXPECT_TRUE(object.alive);
    EXPECT_TRUE(object.exists);
    EXPECT_EQ(object.revives, 1);
    EXPECT_DOUBLE_EQ(object.x, 10);
    EXPECT_DOUBLE_EQ(object.y, 20);
    EXPECT_DOUBLE_EQ(object.last.x, 10) << "no stale move for the separation to see";
    EXPECT_DOUBLE_EQ(object.last.y, 20);
    EXPECT_DOUBLE_EQ(object.velocity.x, 0);
    EXPECT_DOUBLE_EQ(object.velocity.y, 0);
}

TEST(Object, UpdateRemembersLastPositionThenMoves) {
    // Starting at (5, 6) with velocity (120, −60), half a second moves by (60, −30) to (65, −24).
    Object object(5, 6, 10, 10);
    object.velocity = {120, -60};
    object.update(0.5);
    EXPECT_DOUBLE_EQ(object.last.x, 5);
    EXPECT_DOUBLE_EQ(object.last.y, 6);
    EXPECT_DOUBLE_EQ(object.x, 65);
    EXPECT_DOUBLE_EQ(object.y, -24);

    // With moves false, update still sets last to the current position (65) but does not move the
    // object.
    object.moves = false;
    object.update(0.5);
    EXPECT_DOUBLE_EQ(object.last.x, 65);
    EXPECT_DOUBLE_EQ(object.x, 65);
}

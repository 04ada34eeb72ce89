/*
 * Tests InputState, which holds key, mouse, wheel and finger events until beginStep, so each step
 * sees one stable snapshot with just-pressed and just-released flags that last that one step.
 * Script calls take effect at beginStep like platform events, and releaseAll makes held buttons
 * read as released at the next step. Letterbox fits the logical 853 x 480 field into a window and
 * maps window points back, and keyFromName turns script names into Key values.
 */
#include "engine/InputState.hpp"

#include <gtest/gtest.h>

using engine::InputState;
using engine::Key;
using engine::Letterbox;
using engine::MouseButton;

namespace {

TEST(InputState, KeysAreJustPressedAndJustReleasedForOneStep) {
    InputState in;
    in.scriptKey(Key::P, true);
    // The scripted press is seen only after beginStep, and in that step both keyDown and
    // keyJustPressed hold.
    in.beginStep();
    EXPECT_TRUE(in.keyDown(Key::P));
    EXPECT_TRUE(in.keyJustPressed(Key::P));
    EXPECT_FALSE(in.keyJustReleased(Key::P));
    // A step with no new events clears justPressed but keeps the key down.
    in.beginStep();
    EXPECT_TRUE(in.keyDown(Key::P));
    EXPECT_FALSE(in.keyJustPressed(Key::P));
    in.scriptKey(Key::P, false);
    in.beginStep();
    EXPECT_FALSE(in.keyDown(Key::P));
    EXPECT_TRUE(in.keyJustReleased(Key::P));
    in.beginStep();
    EXPECT_FALSE(in.keyJustReleased(Key::P));

    // A tap between two steps is seen as both, and a repeated "down" is no new press.
    in.onKey(Key::Escape, true);
    // The repeated down while already down is no second press, and the up before the next step
    // leaves the key up while still reporting both edges.
    in.onKey(Key::Escape, true);
    in.onKey(Key::Escape, false);
    in.beginStep();
    EXPECT_FALSE(in.keyDown(Key::Escape));
    EXPECT_TRUE(in.keyJustPressed(Key::Escape));
    EXPECT_TRUE(in.keyJustReleased(Key::Escape));
    EXPECT_FALSE(in.keyDown(Key::Space));
}

TEST(InputState, MouseButtonsWheelAndScriptedPointer) {
    InputState in;
    in.scriptMouse(100, 200, true);
    // Wheel deltas add up until the step: 1 + 2 reads as 3, and the next step without scrolling
    // reads 0.
    in.scriptWheel(1);
    in.scriptWheel(2);
    EXPECT_EQ(in.mouseX(), 0); // nothing changes before the next step
    in.beginStep();
    EXPECT_EQ(in.mouseX(), 100);
    EXPECT_EQ(in.mouseY(), 200);
    EXPECT_TRUE(in.mouseJustPressed());
    EXPECT_TRUE(in.mouseDown(MouseButton::Left));
    EXPECT_FALSE(in.mouseDown(MouseButton::Right));
    EXPECT_EQ(in.wheel(), 3);
    // Moving to x 110 with the button up gives a just-released left button at the next step.
    in.scriptMouse(110, 200, false);
    in.beginStep();
    EXPECT_TRUE(in.mouseJustReleased());
    EXPECT_FALSE(in.mouseDown());
    EXPECT_EQ(in.wheel(), 0);
    EXPECT_EQ(in.mouseX(), 110);

    in.onMouseButton(MouseButton::Right, true);
    // The held right button is not down at the next step and reports justReleased, just as an up
    // event would.
    in.releaseAll(); // focus lost
    in.beginStep();
    EXPECT_FALSE(in.mouseDown(MouseButton::Right));
    EXPECT_TRUE(in.mouseJustReleased(MouseButton::Right));
}

TEST(InputState, LetterboxFitsThePlayfieldAndMapsWindowPointsBack) {
    struct Case {
        int windowW, windowH;
        int x, y, w, h;
    };
    // For 1000 x 1000 the field scales by 1000 / 853, so its height becomes 563 with 218 pixels
    // above; for 2000 x 480 the scale stays 1 and 573 pixels go to the left.
    const Case cases[] = {
        {853, 480, 0, 0, 853, 480},
        {1706, 960, 0, 0, 1706, 960},    // exact fits
        {1000, 1000, 0, 218, 1000, 563}, // bars above and below
        {2000, 480, 573, 0, 853, 480},   // bars left and right
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::fit(c.windowW, c.windowH, 853, 480);
        EXPECT_EQ(box.x, c.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.y, c.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.width, c.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.height, c.h) << c.windowW << "x" << c.windowH;
        // The box's right edge maps to logical x 853 and its top edge to logical y 0 at every
        // window size.
        EXPECT_DOUBLE_EQ(box.toLogicalX(c.x + c.w), 853);
        EXPECT_DOUBLE_EQ(box.toLogicalY(c.y), 0);
    }
}

TEST(InputState, PointerAndFingersArriveInPlayfieldCoordinates) {
    InputState in;
    in.setLetterbox(Letterbox::fit(2000, 480, 853, 480)); // 573-pixel bars left and right
    // Window x 973 minus the 573-pixel bar is playfield x 400; y needs no shift since there are no
    // bars above or below.
    in.onMouseMotion(573 + 400, 240);
    in.onFinger(7, 573 + 10, 20, InputState::FingerPhase::Down);
    in.onFinger(9, 100, 30, InputState::FingerPhase::Down); // over the left bar
    in.beginStep();
    EXPECT_EQ(in.mouseX(), 400);
    EXPECT_EQ(in.mouseY(), 240);
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].id, 7);
    EXPECT_EQ(in.touches()[0].x, 10);
    EXPECT_TRUE(in.touches()[0].justPressed);
    EXPECT_LT(in.touches()[1].x, 0); // outside the field, not clamped

    // Finger 7 moves and finger 9 lifts; the lifted finger still appears in this step with
    // justReleased set.
    in.onFinger(7, 573 + 50, 60, InputState::FingerPhase::Move);
    in.onFinger(9, 100, 30, InputState::FingerPhase::Up);
    in.beginStep();
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].x, 50);
    EXPECT_TRUE(in.touches()[0].pressed);
    EXPECT_FALSE(in.touches()[0].justPressed);
    EXPECT_FALSE(in.touches()[1].pressed);
    EXPECT_TRUE(in.touches()[1].justReleased);
    in.beginStep();
    ASSERT_EQ(in.touches().size(), 1u);                  // a lifted finger is reported once
    in.onFinger(3, 0, 0, InputState::FingerPhase::Move); // never came down: ignored
    in.beginStep();
    EXPECT_EQ(in.touches().size(), 1u);
}

TEST(InputState, KeyNamesForScripts) {
    // Lowercase and capitalised names are both accepted, digits map to Num keys, Return stands for
    // Enter, and an unknown name gives Key::Unknown instead of failing.
    EXPECT_EQ(engine::keyFromName("escape"), Key::Escape);
    EXPECT_EQ(engine::keyFromName("P"), Key::P);
    EXPECT_EQ(engine::keyFromName("7"), Key::Num7);
    EXPECT_EQ(engine::keyFromName("Return"), Key::Enter);
    EXPECT_EQ(engine::keyFromName("up"), Key::Up);
    EXPECT_EQ(engine::keyFromName("nonsense"), Key::Unknown);
}

} // namespace

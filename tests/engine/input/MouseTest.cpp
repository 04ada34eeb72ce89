#include "../ProbeScreens.hpp"
#include "support/CursorLogDisplay.hpp"

#include "engine/GameHost.hpp"
#include "engine/input/InputRegistry.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Display.hpp"
#include "engine/ui/LayoutOverlay.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::G;
using engine::InputState;
using engine::Mouse;
using engine::MouseButton;

namespace {

TEST(Mouse, TheSystemCursorShowsWhileVisibleOnceTheGameTurnsItOn) {
    InputState input;
    std::vector<bool> applied;
    Mouse mouse(input, [&](bool shown) { applied.push_back(shown); });
    EXPECT_EQ(applied, std::vector<bool>{false}); // no pointer of our own until the system cursor is on
    EXPECT_TRUE(mouse.visible());
    mouse.hide();
    mouse.show();
    EXPECT_EQ(applied, (std::vector<bool>{false, false, false})) << "hidden while the system cursor is off";

    applied.clear();
    mouse.useSystemCursor();
    mouse.hide(); // a play screen
    mouse.hide();
    mouse.show(); // an overlay over it
    mouse.show();
    // Every call reaches the display, also one that changes nothing here: whatever else the display was
    // told meanwhile, it shows what the mouse says.
    EXPECT_EQ(applied, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_TRUE(mouse.cursorShown());
}

TEST(Mouse, PositionIsTheLogicalPixelUnderThePointer) {
    InputState input;
    Mouse mouse(input, {});
    input.scriptMouse(12.7, -0.5, true);
    input.beginStep();
    EXPECT_EQ(mouse.x(), 12);
    EXPECT_EQ(mouse.y(), -1); // over the bar above the playfield
    EXPECT_TRUE(mouse.pressed());
    EXPECT_TRUE(mouse.justPressed(MouseButton::Left));
    EXPECT_FALSE(mouse.pressed(MouseButton::Right));
}

TEST(Mouse, TheHostInstallsTheInputServicesAndDrivesThePlatformCursor) {
    std::vector<bool> calls;
    engine::GameHost host(headlessConfig(), std::make_unique<testsupport::CursorLogDisplay>(&calls));
    ASSERT_TRUE(G().mouse);
    ASSERT_TRUE(G().touch);
    ASSERT_TRUE(G().inputs);
    G().mouse->useSystemCursor(); // start-up
    G().mouse->hide();            // a play screen
    G().mouse->show();            // the pause overlay
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false, true}));

    host.input().scriptTouch(7, 30, 40, true);
    host.step();
    ASSERT_NE(G().touch->first(), nullptr);
    EXPECT_EQ(G().touch->first()->id, 7);
    host.input().scriptTouch(7, 30, 40, false);
    host.step();
    EXPECT_TRUE(G().touch->first()->justReleased); // lifted in this step: still listed
    host.step();
    EXPECT_TRUE(G().touch->empty());
}

TEST(Mouse, ALayoutShowsThePointerThroughTheMouseSoTheNextHideReachesTheDisplay) {
    std::vector<bool> calls;
    engine::GameHost host(headlessConfig(), std::make_unique<testsupport::CursorLogDisplay>(&calls));
    G().mouse->useSystemCursor();
    auto field = std::make_shared<engine::Screen>();
    host.start(field);
    G().mouse->hide(); // a play field

    // A menu over it shows the pointer, and the mouse knows it.
    calls.clear();
    auto menu = std::make_shared<engine::ui::LayoutOverlay>();
    field->openOverlay(menu);
    host.step();
    ASSERT_EQ(field->overlay(), menu);
    EXPECT_TRUE(G().mouse->visible());
    EXPECT_EQ(calls, std::vector<bool>{true});

    menu->close();
    host.step();
    G().mouse->hide(); // back on the field
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

} // namespace

#include "../ProbeScreens.hpp"
#include "support/RecordingRenderer.hpp"

#include "engine/GameHost.hpp"
#include "engine/input/InputRegistry.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Display.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::G;
using engine::InputState;
using engine::Mouse;
using engine::MouseButton;

namespace {

/// A display that only remembers what the host asked of the system cursor.
class CursorDisplay : public engine::Display {
public:
    explicit CursorDisplay(std::vector<bool>* calls) : calls_(calls) {}
    engine::Renderer& renderer() override { return renderer_; }
    void beginFrame() override {}
    void endFrame() override {}
    engine::Image readFrame() override { return {}; }
    bool pollEvents(InputState&) override { return true; }
    std::uint64_t ticks() override { return 0; }
    std::uint64_t ticksPerSecond() override { return 1000; }
    void sleepMilliseconds(int) override {}
    void setFullscreen(bool) override {}
    void setCursorVisible(bool visible) override { calls_->push_back(visible); }

private:
    std::vector<bool>* calls_;
    testsupport::RecordingRenderer renderer_;
};

TEST(Mouse, TheSystemCursorShowsWhileVisibleOnceTheGameTurnsItOn) {
    InputState input;
    std::vector<bool> applied;
    Mouse mouse(input, [&](bool shown) { applied.push_back(shown); });
    EXPECT_EQ(applied, std::vector<bool>{false}); // no pointer of our own until the system cursor is on
    EXPECT_TRUE(mouse.visible());

    mouse.useSystemCursor();
    mouse.hide(); // a play screen
    mouse.hide();
    mouse.show(); // an overlay over it
    mouse.show();
    EXPECT_EQ(applied, (std::vector<bool>{false, true, false, true}));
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
    engine::GameHost host(headlessConfig(), std::make_unique<CursorDisplay>(&calls));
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

} // namespace

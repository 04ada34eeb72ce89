/*
 * Tests a screen built from a layout file. A Recorder subclass keeps every widget event the screen
 * receives. The fixture starts it on a headless host with the "Menu" layout and steps until
 * buttons take presses. Each test scripts mouse or touch input, steps the host, and then compares
 * the recorded click_button events and the button states. The tests cover when the layout loads,
 * which press and release pairs make a click, hidden and reset buttons, input queued between
 * steps, overlays, and click areas with fractional bounds.
 */
#include "UiFixture.hpp"

#include "engine/OverlayScreen.hpp"
#include "engine/Text.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ClickArea.hpp"
#include "engine/ui/LayoutOverlay.hpp"
#include "engine/ui/LayoutScreen.hpp"

#include <gtest/gtest.h>

#include <functional>

using engine::ui::Button;
using engine::ui::ButtonState;
using engine::ui::LayoutOverlay;
using engine::ui::LayoutScreen;

namespace {

// One recorded event; the defaulted == lets whole event vectors be compared in a single EXPECT_EQ.
struct Event {
    std::string name;
    std::string sender;
    std::vector<std::string> params;
    bool operator==(const Event&) const = default;
};

/// A layout screen that keeps every widget event.
template <class Base> class Recorder : public Base {
public:
    using Base::Base;
    std::vector<Event> events;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json&,
                  const std::vector<std::string>& params) override {
        // A null sender is stored as an empty id, so such events still compare by value.
        events.push_back({name, sender ? sender->id : "", params});
    }
};

class LayoutScreenTest : public uitest::UiFixture {
protected:
    // The name "Menu" makes the screen load assets/layouts/Menu.xml, which the fixture's library
    // serves from kMenuXml.
    std::shared_ptr<Recorder<LayoutScreen>> screen =
        std::make_shared<Recorder<LayoutScreen>>(0xFF000000, "Menu");

    void SetUp() override {
        // Buttons may not take presses right after start, so settle steps until they do and each
        // test begins ready to click.
        host->start(screen);
        settle();
    }

    // Looks the button up afresh on each call instead of keeping a pointer in the fixture.
    std::shared_ptr<Button> button(const std::string& id) { return screen->find<Button>(id); }
    /// The playfield centre of a widget.
    engine::Point centre(const engine::ui::Widget& w) {
        const engine::Point o = w.parentOrigin();
        // Widget x and y are relative to the parent, so the parent origin is added; e.g. origin
        // (100, 200), x 10, y 5 and a 120 by 30 button give (170, 220).
        return {o.x + w.x + w.width / 2, o.y + w.y + w.height / 2};
    }
};

// The layout must be the screen's last member, "$TITLE" must resolve through the fixture's
// catalogue in the "menu" context, and a screen with no layout must throw until create runs.
TEST_F(LayoutScreenTest, CreateLoadsTheLayoutAfterEarlierMembersAndTakesTheCatalogue) {
    EXPECT_EQ(screen->catalogue, catalogue);
    EXPECT_EQ(screen->layout().name(), "Menu");
    EXPECT_EQ(screen->members().back().get(), &screen->layout());
    EXPECT_EQ(screen->find<engine::Text>("txt-title")->text(), "Main Menu");

    // With no layout name, one step after switchScreen the screen has an empty layout of width 853
    // and keeps its colour.
    auto empty = std::make_shared<LayoutScreen>(0xFF102030);
    EXPECT_THROW(empty->layout(), std::logic_error) << "no layout before create";
    host->globals().switchScreen(empty);
    step();
    EXPECT_EQ(empty->layout().entries().size(), 0u);
    EXPECT_EQ(empty->layout().width, 853);
    EXPECT_EQ(empty->backgroundColour, 0xFF102030u);
}

// A click needs both the press and the release over the same button; the "ok, extra" params
// attribute arrives as two strings.
TEST_F(LayoutScreenTest, AClickOnALayoutButtonSendsExactlyOneClickButtonWithItsParameters) {
    const auto at = centre(*button("btn-ok"));
    input().scriptMouse(at.x, at.y, true);
    step();
    EXPECT_TRUE(screen->events.empty()) << "a press alone is no click";
    EXPECT_EQ(button("btn-ok")->state(), ButtonState::Pressed);
    // Extra steps while held show that holding alone produces no event.
    step(3);
    input().scriptMouse(at.x, at.y, false);
    step();
    // Further steps after the release prove exactly one event; the pointer still rests on the
    // button, so it ends Highlighted.
    step(5);
    EXPECT_EQ(screen->events, (std::vector<Event>{{"click_button", "btn-ok", {"ok", "extra"}}}));
    EXPECT_EQ(button("btn-ok")->state(), ButtonState::Highlighted);

    // Press and release within one step click too.
    const auto corner = centre(*button("btn-corner"));
    // The click helper scripts press and release before a single step, so both reach the button in
    // one update.
    click(corner.x, corner.y);
    ASSERT_EQ(screen->events.size(), 2u);
    EXPECT_EQ(screen->events[1].params, (std::vector<std::string>{"corner"}));
}

// The events are not cleared between cases, so each later case also shows that no earlier case
// produced a late click.
TEST_F(LayoutScreenTest, APressAndAReleaseOnDifferentPlacesClickNothing) {
    const auto ok = centre(*button("btn-ok"));
    const auto back = centre(*button("btn-back"));
    struct Case {
        const char* what;
        engine::Point down, up;
    };
    for (const Case& c :
         {Case{"from one button to another", ok, back}, Case{"from a button to nothing", ok, {5, 5}},
          Case{"from nothing onto a button", {5, 5}, back}}) {
        SCOPED_TRACE(c.what);
        input().scriptMouse(c.down.x, c.down.y, true);
        step();
        input().scriptMouseMove(c.up.x, c.up.y);
        step();
        input().scriptMouse(c.up.x, c.up.y, false);
        step(2);
        EXPECT_TRUE(screen->events.empty());
    }
    // Leaving while held shows normal, coming back shows pressed and the release there clicks.
    input().scriptMouse(ok.x, ok.y, true);
    step();
    // Moving off while held shows Normal but keeps the press, so moving back shows Pressed and the
    // release there clicks.
    input().scriptMouseMove(5, 5);
    step();
    EXPECT_EQ(button("btn-ok")->state(), ButtonState::Normal);
    input().scriptMouseMove(ok.x, ok.y);
    step();
    EXPECT_EQ(button("btn-ok")->state(), ButtonState::Pressed);
    input().scriptMouse(ok.x, ok.y, false);
    step();
    EXPECT_EQ(screen->events.size(), 1u);
}

TEST_F(LayoutScreenTest, ATouchTapClicksAndAHiddenOrResetButtonDoesNot) {
    const auto ok = centre(*button("btn-ok"));
    // A touch (id 7) presses and lifts like the left mouse button.
    input().scriptTouch(7, ok.x, ok.y, true);
    step();
    EXPECT_EQ(button("btn-ok")->state(), ButtonState::Pressed);
    input().scriptTouch(7, ok.x, ok.y, false);
    step();
    ASSERT_EQ(screen->events.size(), 1u);
    EXPECT_EQ(screen->events[0].sender, "btn-ok");

    // Hidden while held: the press is dropped and nothing clicks, even when shown again before the release.
    input().scriptMouse(ok.x, ok.y, true);
    step();
    // Hiding drops the press, so showing the button again before the release does not bring it
    // back.
    button("btn-ok")->hide();
    step();
    EXPECT_EQ(button("btn-ok")->state(), ButtonState::Normal);
    button("btn-ok")->show();
    input().scriptMouse(ok.x, ok.y, false);
    step();
    EXPECT_EQ(screen->events.size(), 1u);

    // Set back to normal by code while held: the release does not click.
    input().scriptMouse(ok.x, ok.y, true);
    step();
    // Setting the state by code clears the held press just as hiding does.
    button("btn-ok")->setState(ButtonState::Normal);
    step();
    EXPECT_FALSE(button("btn-ok")->pressed());
    input().scriptMouse(ok.x, ok.y, false);
    step();
    EXPECT_EQ(screen->events.size(), 1u);

    // A button inside a hidden box cannot be clicked.
    screen->layout().setVisible("row", false);
    click(ok.x, ok.y);
    EXPECT_EQ(screen->events.size(), 1u);
}

// Several inputs queued before one step must be handled in order and at their own positions, not
// merged into the last state.
TEST_F(LayoutScreenTest, PressesAndReleasesBetweenTwoStepsCountInTheOrderAndAtThePlaceTheyCame) {
    const auto ok = centre(*button("btn-ok"));
    struct Case {
        const char* what;
        // When true, the case starts with btn-ok already held from an earlier step.
        bool heldBefore;                                  // a press on btn-ok is held when the step begins
        std::function<void(engine::InputState&)> between; // what happens before the step
        int clicks;
        // How many presses btn-ok counted during that one step.
        int pressesTaken;
        ButtonState after;
    };
    // For example, "the release of a held press and a new press" gives one click for the release
    // and one press taken, and ends Pressed; the two full presses count 2 but still make only one
    // click.
    const Case cases[] = {
        {"a press and its release", false,
         [&](auto& in) {
             in.scriptMouse(ok.x, ok.y, true);
             in.scriptMouse(ok.x, ok.y, false);
         },
         1, 1, ButtonState::Highlighted},
        {"two whole presses: one click, both presses counted", false,
         [&](auto& in) {
             for (int i = 0; i < 2; ++i) {
                 in.scriptMouse(ok.x, ok.y, true);
                 in.scriptMouse(ok.x, ok.y, false);
             }
         },
         1, 2, ButtonState::Highlighted},
        {"the release of a held press and a new press", true,
         [&](auto& in) {
             in.scriptMouse(ok.x, ok.y, false);
             in.scriptMouse(ok.x, ok.y, true);
         },
         1, 1, ButtonState::Pressed},
        {"a press off the button released on it", false,
         [&](auto& in) {
             in.scriptMouse(5, 5, true);
             in.scriptMouse(ok.x, ok.y, false);
         },
         0, 0, ButtonState::Highlighted},
        {"a touch and its lift", false,
         [&](auto& in) {
             in.scriptTouch(3, ok.x, ok.y, true);
             in.scriptTouch(3, ok.x, ok.y, false);
         },
         1, 1, ButtonState::Normal},
        {"a release the platform made up", true,
         [](auto& in) { in.loseMouseButton(engine::MouseButton::Left); }, 0, 0, ButtonState::Highlighted},
        {"the window losing focus", true, [](auto& in) { in.releaseAll(); }, 0, 0, ButtonState::Highlighted},
        {"a press and the focus lost", false,
         [&](auto& in) {
             in.scriptMouse(ok.x, ok.y, true);
             in.releaseAll();
         },
         0, 1, ButtonState::Highlighted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen persists across cases, so events are cleared per case.
        screen->events.clear();
        if (c.heldBefore) {
            input().scriptMouse(ok.x, ok.y, true);
            step();
            ASSERT_EQ(button("btn-ok")->state(), ButtonState::Pressed);
        }
        c.between(input());
        step();
        EXPECT_EQ(screen->events.size(), static_cast<std::size_t>(c.clicks));
        EXPECT_EQ(button("btn-ok")->pressesTaken(), c.pressesTaken);
        EXPECT_EQ(button("btn-ok")->state(), c.after);
        // btn-back counts no press, so presses at btn-ok's centre reach only btn-ok.
        EXPECT_EQ(button("btn-back")->pressesTaken(), 0);
        // Whatever is still held ends with a release of its own, which clicks only a press still held.
        const bool held = c.after == ButtonState::Pressed;
        input().scriptMouse(ok.x, ok.y, false);
        step();
        EXPECT_EQ(button("btn-ok")->pressesTaken(), 0) << "counted in their own step only";
        EXPECT_EQ(screen->events.size(), static_cast<std::size_t>(c.clicks + (held ? 1 : 0)));
    }
}

// The overlay loads the same Menu layout but records its own events; a button given a handler in
// code calls that handler and records no event.
TEST_F(LayoutScreenTest, ALayoutOverlayReportsItsOwnButtonsAndCodeButtonsCallTheirHandler) {
    auto overlay = std::make_shared<Recorder<LayoutOverlay>>(0x88000000, "Menu");
    screen->openOverlay(overlay);
    step();
    int handled = 0;
    auto extra =
        overlay->layout().add(std::make_shared<Button>(600, 100, "Code", [&] { ++handled; }), "btn-code");
    const auto ok = centre(*overlay->find<Button>("btn-ok"));
    click(ok.x, ok.y);
    click(extra->x + 5, extra->y + 5);
    EXPECT_EQ(overlay->events, (std::vector<Event>{{"click_button", "btn-ok", {"ok", "extra"}}}));
    EXPECT_EQ(handled, 1) << "a handler takes the click instead of the event";
    // Clicks on the overlay must not reach the screen below it.
    EXPECT_TRUE(screen->events.empty()) << "the screen below is not updated";
    EXPECT_EQ(overlay->backgroundColour, 0x88000000u);
}

TEST_F(LayoutScreenTest, AClickAreaOnAPlainOverlayTakesClicksInsideItsFractionalRectangleOnly) {
    auto overlay = std::make_shared<engine::OverlayScreen>(0);
    screen->openOverlay(overlay);
    step();
    // 853 / 3 is not a whole number, so the area's right edge falls inside a pixel and the test
    // checks fractional bounds.
    const double f = 853 / 3.0;
    int clicks = 0;
    overlay->add(std::make_shared<engine::ui::ClickArea>(0, 50, f, 50, [&] { ++clicks; }));
    struct Case {
        double x, y;
        bool inside;
    };
    // The left and top edges count as inside and the right and bottom edges do not: x f - 0.01 and
    // y 99.99 click, while x f + 0.01, y 100, y 49.99 and x -0.01 do not.
    for (const Case c :
         {Case{0, 50, true}, Case{f - 0.01, 60, true}, Case{f + 0.01, 60, false}, Case{10, 99.99, true},
          Case{10, 100, false}, Case{10, 49.99, false}, Case{-0.01, 60, false}}) {
        const int before = clicks;
        click(c.x, c.y);
        EXPECT_EQ(clicks - before, c.inside ? 1 : 0) << c.x << ", " << c.y;
    }
}

} // namespace

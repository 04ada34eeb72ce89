// A double click on a button that changes the screen: its second click must press nothing on the screen or
// overlay that comes next, even where a button of that screen lies under the pointer.

#include "MenuFixture.hpp"
#include "RunStandIn.hpp"

#include "MainMenuState.hpp"
#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"
#include "play/Buffs.hpp"
#include "play/GameOverState.hpp"

#include "engine/ui/LayoutOverlay.hpp"

#include <functional>
#include <memory>
#include <string>

namespace {

/// Two clicks 350 ms apart at 60 steps per second.
constexpr int kDoubleClickSteps = 21;

class DoubleClickTest : public menutest::MenuTest {
protected:
    /// Presses and releases at `at` within one step, then steps until the second click of a double click
    /// (press and release again at the same place).
    void doubleClick(engine::Point at) {
        host.input().scriptMouse(at.x, at.y, true);
        host.input().scriptMouse(at.x, at.y, false);
        step(kDoubleClickSteps);
        host.input().scriptMouse(at.x, at.y, true);
        host.input().scriptMouse(at.x, at.y, false);
        step();
    }
    /// The clickable of the layout whose rectangle holds `at`, or nullptr.
    static std::shared_ptr<engine::ui::Clickable> buttonAt(const engine::ui::Box& box, engine::Point at) {
        for (const auto& entry : box.entries()) {
            if (auto clickable = std::dynamic_pointer_cast<engine::ui::Clickable>(entry.member)) {
                const engine::Point o = clickable->parentOrigin();
                if (clickable->visible && at.x >= o.x + clickable->x &&
                    at.x < o.x + clickable->x + clickable->width && at.y >= o.y + clickable->y &&
                    at.y < o.y + clickable->y + clickable->height)
                    return clickable;
            }
            if (auto inner = std::dynamic_pointer_cast<engine::ui::Box>(entry.member))
                if (auto found = buttonAt(*inner, at))
                    return found;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(DoubleClickTest, TheSecondClickOnAnOverlaysButtonPressesNothingInTheMainMenuThatFollows) {
    struct Case {
        const char* name;
        std::function<void(menutest::RunStandIn&)> open;
        const char* button;
        const char* underneath; // the main menu's button that lies where it was
    };
    const Case cases[] = {
        {"game over: continue",
         [](menutest::RunStandIn& run) {
             run.openOverlay(
                 std::make_shared<brakmor::GameOverState>(3, std::make_shared<brakmor::Buffs>(), 120, false));
         },
         "continue", "exit"},
        {"run complete: continue",
         [](menutest::RunStandIn& run) {
             run.openOverlay(
                 std::make_shared<brakmor::GameOverState>(14, std::make_shared<brakmor::Buffs>(), 900, true));
         },
         "continue", "exit"},
        {"pause: exit", [](menutest::RunStandIn& run) { run.pause(); }, "exit", "credits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = std::make_shared<menutest::RunStandIn>();
        host.start(run); // after the first case: a change from the menu that it left
        for (int i = 0; i < 60 && (host.screen() != run || host.inTransition()); ++i)
            step();
        c.open(*run);
        step();
        auto overlay = std::dynamic_pointer_cast<engine::ui::LayoutOverlay>(run->overlay());
        ASSERT_NE(overlay, nullptr);
        settle();
        const auto at = centre(*buttonWithParam(overlay->layout(), c.button));

        doubleClick(at);
        auto menu = stepUntilScreen<brakmor::MainMenuState>();
        ASSERT_NE(menu, nullptr);
        const auto underneath = buttonAt(menu->layout(), at);
        ASSERT_NE(underneath, nullptr) << "a button of the menu lies under the pointer";
        EXPECT_EQ(underneath->params.at(0), c.underneath);

        step(120);
        EXPECT_FALSE(host.quitRequested());
        EXPECT_EQ(host.screen(), menu) << "still the same main menu";
        EXPECT_EQ(menu->overlay(), nullptr);
        EXPECT_FALSE(host.inTransition());
        EXPECT_FALSE(underneath->pressed());
        EXPECT_EQ(host.globals().sound->music()->id(), "assets/music/menu.ogg");
    }
}

TEST_F(DoubleClickTest, TheSecondClickPressesNothingOnAnOverlayThatTheFirstOpened) {
    host.start(std::make_shared<brakmor::MainMenuState>());
    auto menu = std::dynamic_pointer_cast<brakmor::MainMenuState>(host.screen());
    settle();
    auto& sound = *host.globals().sound;
    const double volumes[] = {sound.masterVolume(), sound.musicGroupVolume(), sound.soundGroupVolume()};
    const bool fullscreen = host.globals().fullscreen();

    doubleClick(centre(*buttonWithParam(menu->layout(), "settings")));
    auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(menu->overlay());
    ASSERT_NE(settings, nullptr);
    step(120);
    EXPECT_EQ(menu->overlay(), settings) << "the settings overlay stays open";
    EXPECT_EQ(sound.masterVolume(), volumes[0]);
    EXPECT_EQ(sound.musicGroupVolume(), volumes[1]);
    EXPECT_EQ(sound.soundGroupVolume(), volumes[2]);
    EXPECT_EQ(host.globals().fullscreen(), fullscreen);

    // A click once the overlay has settled is taken as ever.
    click(*settings->find<engine::ui::Widget>("btn-back"));
    EXPECT_EQ(menu->overlay(), nullptr);
}

// A double click on a button that changes the screen: its second click must press nothing on the screen or
// overlay that comes next, even where a button of that screen lies under the pointer.

#include "MenuFixture.hpp"
#include "RunStandIn.hpp"

#include "CreditsState.hpp"
#include "MainMenuState.hpp"
#include "ManifestResources.hpp"
#include "ModeSelectState.hpp"
#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"
#include "play/Buffs.hpp"
#include "play/GameOverState.hpp"
#include "play/event/EventLibraryLoadState.hpp"

#include "engine/assets/PackLibrary.hpp"
#include "engine/ui/LayoutOverlay.hpp"

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace {

/// Steps at 60 per second.
constexpr int steps(double seconds) {
    return static_cast<int>(seconds * 60 + 0.5);
}

class DoubleClickTest : public menutest::MenuTest {
protected:
    /// One frame of the real loop: the asset loads advance, then a step.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            registry->poll();
            step();
        }
    }
    /// Presses and releases the mouse at `at` within one step.
    void clickAt(engine::Point at) {
        host.input().scriptMouse(at.x, at.y, true);
        host.input().scriptMouse(at.x, at.y, false);
        frames(1);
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

/// The click that changes the screen, and where the player lands.
enum class FirstClick {
    GameOverContinue,     // the lost run's result: to the main menu, whose "exit" lies there
    RunCompleteContinue,  // the completed run's result: the same
    PauseExit,            // the pause overlay's "exit": to the main menu, whose "credits" lies there
    BrokenBeachPackBeach, // the mode selection's beach with a missing pack: to "Loading Failed!"
};

/// The second click: how long after the first, how far from its spot, and whether it may act.
struct SecondClick {
    const char* name;
    double seconds;
    engine::Point offset;
    bool acts;
};

const SecondClick kSecondClicks[] = {
    {"SameSpotAfter350ms", 0.35, {0, 0}, false},     // a double click
    {"SameSpotAfter550ms", 0.55, {0, 0}, false},     // impatient: the fade seemed slow
    {"SameSpotAfter900ms", 0.9, {0, 0}, false},      // the same
    {"FivePixelsOffAfter700ms", 0.7, {3, 4}, false}, // a hand that strayed a little
    {"ElsewhereAfter350ms", 0.35, {24, 0}, false},   // within the settle time, on the same button
    {"ElsewhereAfter700ms", 0.7, {24, 0}, true},     // 0.2 s after the settle time
    {"SameSpotAfter1200ms", 1.2, {0, 0}, true},      // a deliberate click
};

class SecondClickTest : public DoubleClickTest,
                        public ::testing::WithParamInterface<std::tuple<FirstClick, SecondClick>> {
protected:
    /// Sets up the screen of the first click and returns its button.
    std::shared_ptr<engine::ui::Clickable> open(FirstClick first) {
        if (first == FirstClick::BrokenBeachPackBeach) {
            registry->addLibrary(std::make_shared<engine::PackLibrary>(
                "beach", brakmor::ManifestResources::beachManifest(), scratch.root())); // no lib/beach.pak
            auto modes = std::make_shared<brakmor::ModeSelectState>();
            host.start(modes);
            return buttonWithParam(modes->layout(), "beach");
        }
        auto run = std::make_shared<menutest::RunStandIn>();
        host.start(run);
        if (first == FirstClick::PauseExit)
            run->pause();
        else
            run->openOverlay(std::make_shared<brakmor::GameOverState>(
                14, std::make_shared<brakmor::Buffs>(), 900, first == FirstClick::RunCompleteContinue));
        step();
        auto overlay = std::dynamic_pointer_cast<engine::ui::LayoutOverlay>(run->overlay());
        if (!overlay)
            return nullptr;
        return buttonWithParam(overlay->layout(), first == FirstClick::PauseExit ? "exit" : "continue");
    }

    /// What the screen that the first click led to shows at `at`: a button of the main menu that would
    /// act, or the failure of the beach load.
    void expectNextScreen(FirstClick first, engine::Point at) {
        if (first == FirstClick::BrokenBeachPackBeach) {
            auto loading = std::dynamic_pointer_cast<brakmor::EventLibraryLoadState>(host.screen());
            ASSERT_NE(loading, nullptr);
            EXPECT_NE(loading->failureText(), nullptr) << "\"Loading Failed!\" shows";
            return;
        }
        auto menu = std::dynamic_pointer_cast<brakmor::MainMenuState>(host.screen());
        ASSERT_NE(menu, nullptr);
        const auto underneath = buttonAt(menu->layout(), at);
        ASSERT_NE(underneath, nullptr) << "a button of the menu lies under the pointer";
        EXPECT_EQ(underneath->params.at(0), first == FirstClick::PauseExit ? "credits" : "exit");
        EXPECT_FALSE(underneath->pressed());
        EXPECT_EQ(host.globals().sound->music()->id(), "assets/music/menu.ogg");
    }

    /// Whether the second click did what the button under it (or the failure screen) does.
    bool acted(FirstClick first) const {
        switch (first) {
        case FirstClick::GameOverContinue:
        case FirstClick::RunCompleteContinue:
            return host.quitRequested();
        case FirstClick::PauseExit:
            return std::dynamic_pointer_cast<brakmor::CreditsState>(host.screen()) != nullptr;
        case FirstClick::BrokenBeachPackBeach:
            return std::dynamic_pointer_cast<brakmor::MainMenuState>(host.screen()) != nullptr;
        }
        return false;
    }
};

void PrintTo(const SecondClick& second, std::ostream* out) {
    *out << second.name;
}

void PrintTo(FirstClick first, std::ostream* out) {
    const char* names[] = {"GameOverContinue", "RunCompleteContinue", "PauseExit", "BrokenBeachPackBeach"};
    *out << names[static_cast<int>(first)];
}

} // namespace

TEST_P(SecondClickTest, OnTheSpotOfTheFirstItWaitsASecondElsewhereOnlyTheSettleTime) {
    const auto& [first, second] = GetParam();
    const auto button = open(first);
    ASSERT_NE(button, nullptr);
    const engine::Point at = centre(*button);
    testsupport::stepUntilPressTakenAt(host, at);
    const auto before = host.screen();

    clickAt(at);
    frames(steps(second.seconds) - 1);
    const auto next = host.screen();
    ASSERT_NE(next, before) << "the first click changed the screen";
    clickAt({at.x + second.offset.x, at.y + second.offset.y});
    frames(steps(1.5));

    if (second.acts) {
        EXPECT_TRUE(acted(first));
        return;
    }
    EXPECT_FALSE(acted(first));
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(host.screen(), next) << "still the screen that the first click led to";
    EXPECT_EQ(next->overlay(), nullptr);
    EXPECT_FALSE(host.inTransition());
    expectNextScreen(first, at);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SecondClickTest,
    ::testing::Combine(::testing::Values(FirstClick::GameOverContinue, FirstClick::RunCompleteContinue,
                                         FirstClick::PauseExit, FirstClick::BrokenBeachPackBeach),
                       ::testing::ValuesIn(kSecondClicks)),
    [](const ::testing::TestParamInfo<std::tuple<FirstClick, SecondClick>>& info) {
        std::ostringstream name;
        PrintTo(std::get<0>(info.param), &name);
        return name.str() + "_" + std::get<1>(info.param).name;
    });

TEST_F(DoubleClickTest, TheSecondClickPressesNothingOnAnOverlayThatTheFirstOpened) {
    auto& sound = *host.globals().sound;
    struct Case {
        const char* name;
        double released; // seconds after the first click; the second press comes 350 ms after it
    };
    const Case cases[] = {
        {"a double click", 0.35},
        {"the second press held across the settle time", 1.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = std::make_shared<brakmor::MainMenuState>();
        host.start(menu); // after the first case: a change from the menu that it left
        for (int i = 0; i < 60 && host.screen() != menu; ++i)
            step();
        const auto opener = buttonWithParam(menu->layout(), "settings");
        ASSERT_NE(opener, nullptr);
        // Low on the button, where a button of the overlay comes.
        const engine::Point at = {centre(*opener).x - opener->width / 4,
                                  centre(*opener).y + opener->height / 2 - 3};
        testsupport::stepUntilPressTakenAt(host, at);
        const double volumes[] = {sound.masterVolume(), sound.musicGroupVolume(), sound.soundGroupVolume()};
        host.globals().setFullscreen(false); // the case before may have left it on, as a click would
        const bool fullscreen = host.globals().fullscreen();

        clickAt(at);
        auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(menu->overlay());
        ASSERT_NE(settings, nullptr);
        const auto underneath = buttonAt(settings->layout(), at);
        ASSERT_NE(underneath, nullptr) << "a button of the overlay lies under the pointer";
        step(steps(0.35) - 1);
        host.input().scriptMouse(at.x, at.y, true);
        step(steps(c.released - 0.35));
        host.input().scriptMouse(at.x, at.y, false);
        step(steps(1));

        EXPECT_EQ(menu->overlay(), settings) << "the settings overlay stays open";
        EXPECT_EQ(sound.masterVolume(), volumes[0]);
        EXPECT_EQ(sound.musicGroupVolume(), volumes[1]);
        EXPECT_EQ(sound.soundGroupVolume(), volumes[2]);
        EXPECT_EQ(host.globals().fullscreen(), fullscreen);
        EXPECT_FALSE(underneath->pressed());

        // A click once the overlay has settled is taken as ever.
        click(*settings->find<engine::ui::Widget>("btn-back"));
        EXPECT_EQ(menu->overlay(), nullptr);
    }
}

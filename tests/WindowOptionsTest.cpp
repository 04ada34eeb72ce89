/*
 * Tests how window settings come from command-line arguments and from a configuration record, and
 * the host configuration built from them. applyCommandLine and applyConfig change a
 * WindowAttributes in place and return a list of problems whose length the tests count; hostConfig
 * turns attributes and a headless flag into the engine's display settings and step rate.
 */
#include "WindowOptions.hpp"
#include "ApplicationMain.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using brakmor::WindowAttributes;
using brakmor::WindowOptions;

namespace {

// One command line: its arguments, a check run on the resulting attributes, and how many problems
// it must report.
struct Case {
    std::vector<std::string> args;
    void (*expect)(const WindowAttributes&);
    std::size_t problems;
};

// Compares every field with a default-constructed WindowAttributes, for lines that must change
// nothing.
void unchanged(const WindowAttributes& w) {
    const WindowAttributes d;
    EXPECT_EQ(w.width, d.width);
    EXPECT_EQ(w.height, d.height);
    EXPECT_EQ(w.x, d.x);
    EXPECT_EQ(w.y, d.y);
    EXPECT_EQ(w.fullscreen, d.fullscreen);
    EXPECT_EQ(w.borderless, d.borderless);
    EXPECT_EQ(w.resizable, d.resizable);
    EXPECT_EQ(w.maximised, d.maximised);
    EXPECT_EQ(w.alwaysOnTop, d.alwaysOnTop);
    EXPECT_EQ(w.allowHighDpi, d.allowHighDpi);
    EXPECT_EQ(w.vsync, d.vsync);
}

} // namespace

TEST(WindowOptions, CommandLineOptionsOverrideTheWindowSettings) {
    const Case cases[] = {
        {{"--window-width=1280", "--window-height=720"},
         [](const WindowAttributes& w) {
             EXPECT_EQ(w.width, 1280);
             EXPECT_EQ(w.height, 720);
         },
         0},
        {{"--window-fullscreen=true", "--window-borderless=true", "--window-resizable=false"},
         [](const WindowAttributes& w) {
             EXPECT_TRUE(w.fullscreen);
             EXPECT_TRUE(w.borderless);
             EXPECT_FALSE(w.resizable);
         },
         0},
        {{"--window-maximised=true", "--window-always-on-top=true", "--window-allow-high-dpi=true",
          "--window-vsync=true", "--window-x=-20", "--window-y=40"},
         [](const WindowAttributes& w) {
             EXPECT_TRUE(w.maximised && w.alwaysOnTop && w.allowHighDpi && w.vsync);
             // A negative x is accepted here, while a negative height below is refused.
             EXPECT_EQ(w.x, -20);
             EXPECT_EQ(w.y, 40);
         },
         0},
        // Quotes around a value are stripped, double or single.
        {{"--window-width=\"1024\"", "--window-height='600'", "--window-vsync=\"true\""},
         [](const WindowAttributes& w) {
             EXPECT_EQ(w.width, 1024);
             EXPECT_EQ(w.height, 600);
             EXPECT_TRUE(w.vsync);
         },
         0},
        // The last of two wins; a bad one after a good one leaves the good one.
        {{"--window-width=900", "--window-width=1000", "--window-width=wide"},
         [](const WindowAttributes& w) { EXPECT_EQ(w.width, 1000); },
         1},
        // Anything that does not begin with "--window-" is none of ours and passes silently.
        {{"--fullscreen", "-window-width=10", "--WINDOW-width=10", "window-width=10", "save.sol", ""},
         unchanged,
         0},
        // Unknown names and bad values are reported and change nothing.
        {{"--window-title=Other", "--window-", "--window-=3"}, unchanged, 3},
        {{"--window-width", "--window-width=", "--window-width=0", "--window-width=16385",
          "--window-width=12px", "--window-width=1e3", "--window-width= 800", "--window-height=-480",
          "--window-x=99999", "--window-y=4.5"},
         unchanged,
         10},
        {{"--window-fullscreen=yes", "--window-fullscreen=1", "--window-fullscreen=TRUE",
          "--window-vsync=", "--window-borderless=\"true"},
         unchanged,
         5},
    };
    // Each line runs on fresh default attributes, so one case cannot leak into the next.
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        WindowAttributes window;
        const auto problems = WindowOptions::applyCommandLine(window, c.args);
        // Each rejected argument is one problem: three width values with one bad give 1, and ten
        // bad size or position values give 10.
        EXPECT_EQ(problems.size(), c.problems);
        c.expect(window);
    }
}

TEST(WindowOptions, AConfigurationSetsSettingsByNameAndIgnoresOtherFields) {
    WindowAttributes window;
    // The height given as the string "600" is accepted, while rootPath and colour are treated as
    // other fields and cause no problem.
    const auto problems = WindowOptions::applyConfig(
        window,
        {{"rootPath", "data"}, {"width", 1280}, {"colour", "red"}, {"fullscreen", true}, {"height", "600"}});
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 600);
    EXPECT_TRUE(window.fullscreen);

    WindowAttributes other;
    // A fractional width and a number for a boolean are one problem each and leave every default
    // in place.
    EXPECT_EQ(WindowOptions::applyConfig(other, {{"width", 12.5}, {"resizable", 0}}).size(), 2u);
    unchanged(other);
    // A null configuration is accepted with no problems.
    EXPECT_TRUE(WindowOptions::applyConfig(other, nullptr).empty());
}

TEST(WindowOptions, WithoutOptionsTheWindowIsTheGamesOwn) {
    // Default attributes give an 853 by 480 window and playfield at 60 steps per second; false
    // leaves headless off.
    const auto config = brakmor::ApplicationMain::hostConfig(WindowAttributes{}, false);
    const engine::DisplayConfig& display = config.display;
    EXPECT_EQ(display.title, "Brakmor");
    EXPECT_EQ(display.logicalWidth, 853);
    EXPECT_EQ(display.logicalHeight, 480);
    EXPECT_EQ(display.windowWidth, 853);
    EXPECT_EQ(display.windowHeight, 480);
    EXPECT_TRUE(display.resizable);
    EXPECT_FALSE(display.fullscreen || display.borderless || display.maximised || display.alwaysOnTop);
    EXPECT_FALSE(display.allowHighDpi);
    EXPECT_FALSE(display.vsync);
    EXPECT_FALSE(display.x || display.y);
    EXPECT_EQ(config.stepsPerSecond, 60);
    EXPECT_FALSE(display.headless);

    // A larger window shows the same logical playfield.
    WindowAttributes big;
    // Doubling the width to 1706 scales the window only; the logical width stays 853.
    big.width = 1706;
    const auto scaled = brakmor::ApplicationMain::hostConfig(big, true);
    EXPECT_EQ(scaled.display.logicalWidth, 853);
    EXPECT_EQ(scaled.display.windowWidth, 1706);
    EXPECT_TRUE(scaled.display.headless);
}

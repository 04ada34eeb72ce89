#include "WindowOptions.hpp"
#include "ApplicationMain.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using brakmor::WindowAttributes;
using brakmor::WindowOptions;

namespace {

struct Case {
    std::vector<std::string> args;
    void (*expect)(const WindowAttributes&);
    std::size_t problems;
};

void unchanged(const WindowAttributes& w) {
    EXPECT_TRUE(w == WindowAttributes{});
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
             EXPECT_TRUE(w.maximised && w.alwaysOnTop && w.allowHighDpi && w.context.vsync);
             EXPECT_EQ(w.x, -20);
             EXPECT_EQ(w.y, 40);
         },
         0},
        // Quotes around a value are stripped, double or single.
        {{"--window-width=\"1024\"", "--window-height='600'", "--window-vsync=\"true\""},
         [](const WindowAttributes& w) {
             EXPECT_EQ(w.width, 1024);
             EXPECT_EQ(w.height, 600);
             EXPECT_TRUE(w.context.vsync);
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
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        WindowAttributes window;
        const auto problems = WindowOptions::applyCommandLine(window, c.args);
        EXPECT_EQ(problems.size(), c.problems);
        c.expect(window);
    }
}

TEST(WindowOptions, AConfigurationSetsTheWindowAndGraphicsSettingsOfItsNamesAndReportsOtherNames) {
    using engine::data::Record;
    struct ConfigCase {
        const char* why;
        Record config;
        void (*expect)(const WindowAttributes&);
        std::size_t problems;
    };
    const ConfigCase cases[] = {
        {"every window setting",
         {{"allowHighDpi", true},
          {"alwaysOnTop", true},
          {"borderless", true},
          {"element", "page"},
          {"frameRate", 30},
          {"fullscreen", true},
          {"height", 600},
          {"hidden", true},
          {"maximised", true},
          {"minimised", true},
          {"parameters", {{"level", 3}}},
          {"resizable", false},
          {"title", "Brakmor at work"},
          {"width", 1000},
          {"x", -5},
          {"y", 7}},
         [](const WindowAttributes& w) {
             EXPECT_TRUE(w.allowHighDpi && w.alwaysOnTop && w.borderless && w.fullscreen && w.hidden &&
                         w.maximised && w.minimised);
             EXPECT_FALSE(w.resizable);
             EXPECT_EQ(w.element, "page");
             EXPECT_EQ(w.frameRate, 30);
             EXPECT_EQ(w.parameters, (Record{{"level", 3}}));
             EXPECT_EQ(w.title, "Brakmor at work");
             EXPECT_EQ(w.width, 1000);
             EXPECT_EQ(w.height, 600);
             EXPECT_EQ(w.x, -5);
             EXPECT_EQ(w.y, 7);
             EXPECT_TRUE(w.context == brakmor::ContextAttributes{}) << "the graphics settings stay";
         },
         0},
        {"every graphics setting",
         {{"antialiasing", 4},
          {"background", 0x336699},
          {"colourDepth", 16},
          {"depth", false},
          {"hardware", false},
          {"stencil", false},
          {"type", "software"},
          {"vsync", true}},
         [](const WindowAttributes& w) {
             const brakmor::ContextAttributes& c = w.context;
             EXPECT_EQ(c.antialiasing, 4);
             EXPECT_EQ(c.background, 0x336699u);
             EXPECT_EQ(c.colourDepth, 16);
             EXPECT_FALSE(c.depth || c.hardware || c.stencil);
             EXPECT_EQ(c.type, "software");
             EXPECT_TRUE(c.vsync);
             WindowAttributes rest = w;
             rest.context = {};
             unchanged(rest);
         },
         0},
        {"values written as texts",
         {{"height", "600"}, {"fullscreen", "true"}, {"background", "0xFF8800"}, {"frameRate", "59.94"}},
         [](const WindowAttributes& w) {
             EXPECT_EQ(w.height, 600);
             EXPECT_TRUE(w.fullscreen);
             EXPECT_EQ(w.context.background, 0xFF8800u);
             EXPECT_EQ(w.frameRate, 59.94);
         },
         0},
        {"null for none", {{"type", nullptr}, {"element", nullptr}}, unchanged, 0},
        // The asset registry's root passes; names of no setting are reported, the command line's among them.
        {"other names",
         {{"rootPath", "data"}, {"colour", "red"}, {"Width", 900}, {"always-on-top", true}, {"vSync", true}},
         unchanged,
         4},
        {"bad values",
         {{"width", 12.5},
          {"x", 20000},
          {"resizable", 0},
          {"hidden", nullptr},
          {"title", 5},
          {"frameRate", 0},
          {"antialiasing", -1},
          {"background", 0x1000000},
          {"parameters", Record::array({1, 2})},
          {"type", 3}},
         unchanged,
         10},
        {"no configuration", nullptr, unchanged, 0},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.why);
        WindowAttributes window;
        const auto problems = WindowOptions::applyConfig(window, c.config);
        EXPECT_EQ(problems.size(), c.problems);
        c.expect(window);
    }
}

TEST(WindowOptions, WithoutOptionsTheWindowIsTheGamesOwn) {
    const WindowAttributes w;
    EXPECT_EQ(w.title, "Brakmor");
    EXPECT_EQ(w.width, 853);
    EXPECT_EQ(w.height, 480);
    EXPECT_EQ(w.frameRate, 60);
    EXPECT_TRUE(w.resizable);
    EXPECT_FALSE(w.allowHighDpi || w.alwaysOnTop || w.borderless || w.fullscreen || w.hidden || w.maximised ||
                 w.minimised);
    EXPECT_TRUE(w.element.is_null());
    EXPECT_EQ(w.parameters, engine::data::Record::object());
    EXPECT_FALSE(w.x || w.y);
    EXPECT_EQ(w.context.antialiasing, 0);
    EXPECT_EQ(w.context.background, 0x000000u);
    EXPECT_EQ(w.context.colourDepth, 32);
    EXPECT_TRUE(w.context.depth && w.context.hardware && w.context.stencil);
    EXPECT_FALSE(w.context.type);
    EXPECT_FALSE(w.context.vsync);

    const auto config = brakmor::ApplicationMain::hostConfig(WindowAttributes{}, false);
    const engine::DisplayConfig& display = config.display;
    EXPECT_EQ(display.title, "Brakmor");
    EXPECT_EQ(display.logicalWidth, 853);
    EXPECT_EQ(display.logicalHeight, 480);
    EXPECT_EQ(display.windowWidth, 853);
    EXPECT_EQ(display.windowHeight, 480);
    EXPECT_TRUE(display.resizable);
    EXPECT_FALSE(display.fullscreen || display.borderless || display.maximised || display.alwaysOnTop);
    EXPECT_FALSE(display.allowHighDpi || display.hidden || display.minimised);
    EXPECT_FALSE(display.vsync);
    EXPECT_TRUE(display.hardware);
    EXPECT_FALSE(display.x || display.y);
    EXPECT_EQ(config.stepsPerSecond, 60);
    EXPECT_FALSE(display.headless);

    // A larger window shows the same logical playfield.
    WindowAttributes big;
    big.width = 1706;
    const auto scaled = brakmor::ApplicationMain::hostConfig(big, true);
    EXPECT_EQ(scaled.display.logicalWidth, 853);
    EXPECT_EQ(scaled.display.windowWidth, 1706);
    EXPECT_TRUE(scaled.display.headless);

    // What the shell acts on reaches the window; the frame rate stays the game host's.
    WindowAttributes set;
    WindowOptions::applyConfig(set, {{"title", "Other"},
                                     {"hidden", true},
                                     {"minimised", true},
                                     {"hardware", false},
                                     {"vsync", true},
                                     {"frameRate", 30}});
    const auto shaped = brakmor::ApplicationMain::hostConfig(set, false);
    EXPECT_EQ(shaped.display.title, "Other");
    EXPECT_TRUE(shaped.display.hidden && shaped.display.minimised && shaped.display.vsync);
    EXPECT_FALSE(shaped.display.hardware);
    EXPECT_EQ(shaped.stepsPerSecond, 60);
}

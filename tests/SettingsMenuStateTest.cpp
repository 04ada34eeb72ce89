/*
 * Tests the settings overlay that opens over another screen: its three volume rows, their minus
 * and plus buttons, the full-screen and window buttons, and the back button that saves. The
 * fixture sets the sound system's three volumes, starts a quiet screen once and opens the overlay
 * over it. It then reads each row's whole-number level and its shown text. Tests drive the overlay
 * through the menu fixture's step, tap, click and pressOn helpers, then check the rows, the sound
 * system's volumes, the saved record and the drawn frame.
 */
#include "MenuFixture.hpp"

#include "SettingsMenuState.hpp"

#include "engine/Screen.hpp"
#include "engine/SoundSystem.hpp"

using brakmor::SettingsMenuState;
using engine::data::Record;

namespace {

/// A quiet screen to open the overlay over; counts its own updates.
class Below : public engine::Screen {
public:
    // Counts calls to update, so a test can tell whether this screen is paused while the overlay
    // covers it.
    int updates = 0;
    void update(double elapsed) override {
        Screen::update(elapsed);
        ++updates;
    }
};

class SettingsMenuTest : public menutest::MenuTest {
protected:
    engine::SoundSystem& sound() { return *host.globals().sound; }

    /// Sets the volumes, then opens the overlay over a quiet screen.
    std::shared_ptr<SettingsMenuState> open(double master = 1.0, double music = 0.2, double effects = 1.0) {
        sound().setMasterVolume(master);
        sound().setMusicGroupVolume(music);
        sound().setSoundGroupVolume(effects);
        // The screen below is started only on the first call, since one test calls open again for
        // each of its cases.
        if (!below->created())
            host.start(below);
        SettingsMenuState::openOver(*below);
        step(2); // opened, then the hold helpers' first look: nothing pressed
        // The overlay is read back from the screen below; it is null if nothing opened, which the
        // first test asserts before using it.
        settings = std::dynamic_pointer_cast<SettingsMenuState>(below->overlay());
        return settings;
    }
    std::vector<int> levels() {
        std::vector<int> out;
        for (auto& option : settings->options)
            out.push_back(option.v);
        return out;
    }
    std::vector<std::string> levelTexts() {
        std::vector<std::string> out;
        for (auto& option : settings->options)
            out.push_back(option.value->text());
        return out;
    }

    std::shared_ptr<Below> below = std::make_shared<Below>();
    std::shared_ptr<SettingsMenuState> settings;
};

} // namespace

TEST_F(SettingsMenuTest, RowsOpenAtTheRoundedPercentOfTheVolumesAndChangeNothing) {
    struct Case {
        double volume;
        int level;
    };
    // Each row shows its volume times a hundred, rounded: 0.125 gives 13, 0.005 gives 1, 0.004
    // gives 0 and 0.994 gives 99.
    const Case cases[] = {{1.0, 100}, {0.2, 20}, {0.125, 13}, {0.0, 0}, {0.004, 0}, {0.005, 1}, {0.994, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        open(c.volume, c.volume, c.volume);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(levels(), (std::vector<int>{c.level, c.level, c.level}));
        const std::string text = std::to_string(c.level);
        EXPECT_EQ(levelTexts(), (std::vector<std::string>{text, text, text}));
        step(5);
        // Exact comparison: the rounded row must not be written back, so 0.125 stays 0.125 rather
        // than becoming 0.13.
        EXPECT_EQ(sound().masterVolume(), c.volume) << "opening changes no volume";
        EXPECT_EQ(sound().musicGroupVolume(), c.volume);
        EXPECT_EQ(sound().soundGroupVolume(), c.volume);
    }
}

TEST_F(SettingsMenuTest, AStepSetsAWholeNumberOfHundredthsAndTheRowsStayWithinNoughtAndAHundred) {
    open(0.125, 1.0, 0.0);
    // From 13, minus gives 12 and a volume of 0.12, not 0.115: the step moves the whole-number
    // level, and the volume is that level over a hundred.
    tap(*settings->find<engine::ui::Widget>("btn_vol_main_minus"));
    EXPECT_EQ(settings->mainSoundOption().v, 12);
    EXPECT_DOUBLE_EQ(sound().masterVolume(), 0.12);

    // Plus at 100 and, below, minus at 0 leave the level where it is.
    tap(*settings->find<engine::ui::Widget>("btn_vol_music_plus"));
    EXPECT_EQ(settings->musicSoundOption().v, 100);
    EXPECT_EQ(sound().musicGroupVolume(), 1.0);
    tap(*settings->find<engine::ui::Widget>("btn_vol_other_minus"));
    EXPECT_EQ(settings->otherSoundOption().v, 0);
    EXPECT_EQ(sound().soundGroupVolume(), 0.0);
    EXPECT_EQ(levelTexts(), (std::vector<std::string>{"12", "100", "0"}));

    // The setter still runs at the ends, with the same fraction.
    int calls = 0;
    double applied = -1;
    // The row's setter is replaced to count its calls; plus at 100 still calls it, once, with 1.0.
    settings->musicSoundOption().setter = [&](double v) {
        ++calls;
        applied = v;
    };
    tap(*settings->find<engine::ui::Widget>("btn_vol_music_plus"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(applied, 1.0);
}

TEST_F(SettingsMenuTest, MinusAndPlusFiringTogetherChangeNothing) {
    open(0.5);
    auto& row = settings->mainSoundOption();
    settings->find<engine::ui::Clickable>("btn_vol_main_minus")->setState(engine::ui::ButtonState::Pressed);
    settings->find<engine::ui::Clickable>("btn_vol_main_plus")->setState(engine::ui::ButtonState::Pressed);
    // Both buttons are held at once and one update is run by hand, so the two steps must cancel
    // and leave 50.
    settings->updateSoundOption(row, kStep);
    EXPECT_EQ(row.v, 50);
    EXPECT_EQ(row.value->text(), "50");
    EXPECT_EQ(sound().masterVolume(), 0.5);
}

TEST_F(SettingsMenuTest, HoldingAButtonStepsAtOnceThenAfterThirteenStepsThenEveryFourth) {
    open(1.0, 0.5);
    pressOn(*settings->find<engine::ui::Widget>("btn_vol_music_minus"));
    std::vector<int> levels;
    for (int i = 0; i < 22; ++i) {
        step();
        levels.push_back(settings->musicSoundOption().v);
    }
    // The first step comes at once, on the first frame (49). It stays there for twelve more
    // frames, then moves on the fourteenth (48), and after that on every fourth frame: 47 on the
    // eighteenth and 46 on the twenty-second.
    EXPECT_EQ(levels, (std::vector<int>{49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49,
                                        49, 49, 48, 48, 48, 48, 47, 47, 47, 47, 46}));
}

TEST_F(SettingsMenuTest, AQuickClickOnAVolumeButtonStepsOnceWithoutRepeating) {
    // A press and its release between two steps, as a touchpad tap or a fast mouse gives them.
    open(0.5, 0.5, 0.5);
    const char* const ids[] = {"btn_vol_main_plus", "btn_vol_music_minus", "btn_vol_other_plus"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        click(*settings->find<engine::ui::Widget>(id));
        // Thirty frames is past the thirteen-frame delay, so any repeat from a click that looked
        // held would show as a second step.
        step(30);
    }
    EXPECT_EQ(levels(), (std::vector<int>{51, 49, 51}));
    EXPECT_DOUBLE_EQ(sound().masterVolume(), 0.51);
    EXPECT_DOUBLE_EQ(sound().musicGroupVolume(), 0.49);
    EXPECT_DOUBLE_EQ(sound().soundGroupVolume(), 0.51);
}

TEST_F(SettingsMenuTest, BackWritesWhatTheSoundSystemAndTheWindowHoldAndSaves) {
    open(0.125, 0.3, 0.7);
    click(*settings->find<engine::ui::Widget>("btn-full"));
    EXPECT_TRUE(host.globals().fullscreen()) << "full screen applies at once";
    // The save file is removed first, so its existence below proves that back wrote it.
    std::filesystem::remove(savePath());

    click(*settings->find<engine::ui::Widget>("btn-back"));
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    const Record settingsRecord = saved().at("settings");
    // The row showed 13, but the saved value is the sound system's 0.125, not 0.13.
    EXPECT_EQ(settingsRecord.at("mainVolume"), 0.125) << "read back from the sound system, not the row (13)";
    EXPECT_EQ(settingsRecord.at("musicVolume"), 0.3);
    EXPECT_EQ(settingsRecord.at("soundVolume"), 0.7);
    EXPECT_EQ(settingsRecord.at("fullScreen"), true);
    EXPECT_EQ(below->overlay(), nullptr) << "closed";

    // A second visit: "window" and back record the window.
    SettingsMenuState::openOver(*below);
    // One frame is enough for the reopened overlay to be fetched and clicked.
    step();
    settings = std::dynamic_pointer_cast<SettingsMenuState>(below->overlay());
    click(*settings->find<engine::ui::Widget>("btn-window"));
    EXPECT_FALSE(host.globals().fullscreen());
    click(*settings->find<engine::ui::Widget>("btn-back"));
    EXPECT_EQ(saved().at("settings").at("fullScreen"), false);
}

TEST_F(SettingsMenuTest, TheScreenBelowStandsStillWhileTheOverlayIsOpen) {
    open();
    const int before = below->updates;
    step(30);
    // No updates reach the screen below while the overlay is open; after back and three frames
    // they resume.
    EXPECT_EQ(below->updates, before);
    click(*settings->find<engine::ui::Widget>("btn-back"));
    step(3);
    EXPECT_GT(below->updates, before);
}

TEST_F(SettingsMenuTest, ItsPanelHidesWhateverLiesBelowAndTheRestIsDimmed) {
    open();
    const auto& panel = *settings->find<engine::ui::Widget>("panel");
    const engine::Point origin = panel.parentOrigin();
    const int left = static_cast<int>(origin.x + panel.x), top = static_cast<int>(origin.y + panel.y);
    const int right = left + static_cast<int>(panel.width), bottom = top + static_cast<int>(panel.height);
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 100);
    // Draws the whole frame over a background of the given colour. If any pixel inside the panel
    // differs between a white and a red background, the screen below shows through the panel.
    auto frameOver = [&](std::uint32_t colourBelow) {
        below->backgroundColour = colourBelow;
        host.draw();
        return host.readFrame();
    };
    const engine::Image overWhite = frameOver(0xFFFFFFFF);
    const engine::Image overRed = frameOver(0xFFFF0000);
    int showingThrough = 0;
    for (int y = top + 1; y < bottom - 1; ++y) // the outline's corner pixels are cut
        for (int x = left + 1; x < right - 1; ++x)
            showingThrough += overWhite.pixel(x, y) != overRed.pixel(x, y);
    EXPECT_EQ(showingThrough, 0);
    // Outside the panel the screen below shows, dimmed by the overlay's black at alpha 0x88.
    EXPECT_EQ(overWhite.pixel(2, 2) & 0xFFFFFF, 0x777777u);
}

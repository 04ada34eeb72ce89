/*
 * Tests the game-over overlay that ends a main-mode run. The fixture points the save at a scratch
 * folder, seeds the main-mode record, and swaps the main-menu factory for one that keeps the probe
 * screen it returns. `open`, `finishRun` and `mainModeOnDisk` then end a run and read the record
 * back by reloading the file. The tests check the shown values, how the total is rounded and
 * clamped, the continue button of both layouts, that continue takes effect once, how the best
 * results are kept, and that other events change nothing.
 */
#include "TextsFixture.hpp"

#include "Save.hpp"
#include "engine/Text.hpp"
#include "engine/assets/AssetFixture.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Clickable.hpp"
#include "play/Buffs.hpp"
#include "play/GameOverState.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using brakmor::Buffs;
using brakmor::GameOverState;
using brakmor::Save;
using engine::data::Record;

namespace {

/// A play screen under the overlay, a save in a scratch folder and a probe screen as the main menu.
class GameOverTest : public playtest::TextsTest {
protected:
    void SetUp() override {
        ::setenv("BRAKMOR_SAVE_DIR", scratch.path().c_str(), 1);
        // Runs after the environment variable is set, so the save is read from and written to the
        // scratch folder.
        Save::init();
        Record& m = Save::get()["mainMode"];
        m["points"] = 10;
        m["bestScore"] = 500;
        m["bestStage"] = 2;
        // Writing the seed to disk means every later reload starts from 10 points, best score 500
        // and best stage 2.
        ASSERT_TRUE(Save::save());
        savedMenuFactory = GameOverState::makeMainMenu;
        // The probe is kept in `menu` so tests can compare it with the host's current screen;
        // `TearDown` puts the real factory back.
        GameOverState::makeMainMenu = [this] {
            menu = std::make_shared<engine::Screen>();
            return menu;
        };
        host.start(play);
    }
    void TearDown() override {
        GameOverState::makeMainMenu = savedMenuFactory;
        ::unsetenv("BRAKMOR_SAVE_DIR");
    }

    /// Opens the overlay over the play screen, as the play screen does at the end of a run.
    std::shared_ptr<GameOverState> open(int stages, double pointsBonus, int score, bool complete) {
        auto overlay = std::make_shared<GameOverState>(
            stages, std::make_shared<Buffs>(Buffs(1, 1, 1, 1).withPointsBonus(pointsBonus)), score, complete);
        play->openOverlay(overlay);
        // One step lets the overlay take effect before the caller inspects it.
        host.step();
        return overlay;
    }
    /// A fresh play screen for the next run, once the last one has gone to the main menu.
    void newRun() {
        // The first run reuses the play screen started in `SetUp`; a new one is made only after
        // continue has left it for the menu.
        if (host.screen() == play)
            return;
        play = std::make_shared<engine::Screen>();
        host.globals().switchScreen(play);
        host.step();
    }
    /// Ends a run with "continue" and returns the main-mode record as the save file then holds it.
    Record finishRun(int stages, double pointsBonus, int score, bool complete) {
        newRun();
        sendContinue(*open(stages, pointsBonus, score, complete));
        // This step carries out the switch to the menu before the file is reread.
        host.step();
        return mainModeOnDisk();
    }
    static void sendContinue(GameOverState& overlay) {
        overlay.getEvent("click_button", nullptr, nlohmann::json(), {"continue"});
    }
    /// The main-mode record as the save file holds it.
    static Record mainModeOnDisk() {
        // Reloading discards any in-memory changes that were never saved, so the result shows only
        // what a save wrote.
        Save::init();
        return Save::get()["mainMode"];
    }
    static std::string text(const GameOverState& overlay, const char* id) {
        return overlay.find<engine::Text>(id)->text();
    }

    assets_test::TempDir scratch;
    std::shared_ptr<engine::Screen> play = std::make_shared<engine::Screen>();
    std::shared_ptr<engine::Screen> menu;
    GameOverState::ScreenFactory savedMenuFactory;
};

/// Every clickable widget of the box, at any depth.
void collectClickables(const engine::ui::Box& box, std::vector<std::shared_ptr<engine::ui::Clickable>>& out) {
    for (const auto& entry : box.entries()) {
        if (auto clickable = std::dynamic_pointer_cast<engine::ui::Clickable>(entry.member))
            out.push_back(clickable);
        // Boxes nested inside the box are searched too, so buttons at any depth are found.
        if (auto* inner = dynamic_cast<engine::ui::Box*>(entry.member.get()))
            collectClickables(*inner, out);
    }
}

} // namespace

TEST_F(GameOverTest, TheOverlayShowsStagesPointsBonusAndTotal) {
    const struct {
        double bonus;
        const char* bonusText;
        const char* total;
    } cases[] = {{0.25, "+25%", "150"}, {-0.3, "-30%", "84"}, {-2, "-200%", "0"}, {0, "0%", "120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bonus);
        const auto overlay = open(3, c.bonus, 120, false);
        ASSERT_EQ(play->overlay(), overlay);
        EXPECT_EQ(overlay->backgroundColour, 0x88000000u);
        EXPECT_EQ(text(*overlay, "val_stages_complete"), "3");
        EXPECT_EQ(text(*overlay, "val_points_earned"), "120");
        EXPECT_EQ(text(*overlay, "val_points_bonus"), c.bonusText);
        EXPECT_EQ(text(*overlay, "val_points_total"), c.total);
    }
}

TEST_F(GameOverTest, TheTotalNeverLeavesTheIntRange) {
    const auto overlay = open(0, 0.5, 0, false);
    // With a 0.5 bonus, 3 becomes 4.5 and rounds to 5; a negative score gives 0; the largest int
    // stays at the largest int instead of overflowing.
    EXPECT_EQ(overlay->calculateTotalPoints(3), 5) << "4.5 rounds half up";
    EXPECT_EQ(overlay->calculateTotalPoints(-7), 0);
    EXPECT_EQ(overlay->calculateTotalPoints(std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    // This overlay is never opened; it only shows that a NaN bonus yields 0.
    const GameOverState odd(0, std::make_shared<Buffs>(Buffs().withPointsBonus(std::nan(""))), 100, false);
    EXPECT_EQ(odd.calculateTotalPoints(100), 0);
}

TEST_F(GameOverTest, BothLayoutsCarryTheValuesAndAContinueButtonThatEndsTheRun) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        const auto overlay = open(4, 0.5, 200, complete);
        EXPECT_EQ(overlay->layout().name(), complete ? "GameComplete" : "GameOver");
        for (const char* id : {GameOverState::VAL_STAGES, GameOverState::VAL_EARNED, GameOverState::VAL_BONUS,
                               GameOverState::VAL_TOTAL})
            EXPECT_NO_THROW(overlay->find<engine::Text>(id)) << id;
        // 200 × 1.5 = 300 in both layouts.
        EXPECT_EQ(text(*overlay, "val_points_total"), "300");

        std::vector<std::shared_ptr<engine::ui::Clickable>> buttons;
        collectClickables(overlay->layout(), buttons);
        std::shared_ptr<engine::ui::Clickable> button;
        for (const auto& b : buttons)
            if (!b->params.empty() && b->params.front() == "continue")
                button = b;
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->shown());
        const engine::Point origin = button->parentOrigin();
        const engine::Point at = {origin.x + button->x + button->width / 2,
                                  origin.y + button->y + button->height / 2};
        // Waits until the host takes a press at that point, so the scripted click is not dropped.
        testsupport::stepUntilPressTakenAt(host, at);
        host.input().scriptMouse(at.x, at.y, true);
        host.input().scriptMouse(at.x, at.y, false);
        host.step();
        ASSERT_TRUE(menu);
        EXPECT_EQ(host.screen(), menu) << "back to the main menu";
        EXPECT_TRUE(overlay->continued());
        newRun();
    }
    // Each of the two runs adds 300 to the 10 points from the seed.
    EXPECT_DOUBLE_EQ(engine::data::toNumber(mainModeOnDisk()["points"]), 10 + 300 + 300);
}

TEST_F(GameOverTest, ContinueTwiceAddsThePointsOnceAndSavesOnce) {
    const auto overlay = open(3, 0.25, 120, false);
    sendContinue(*overlay);
    EXPECT_DOUBLE_EQ(engine::data::toNumber(Save::get()["mainMode"]["points"]), 160);
    // This marker can reach the file only through a second save.
    Save::get()["mainMode"]["unsaved"] = true; // a second save would write this
    sendContinue(*overlay);
    // Calling the handler directly must also leave the points as they are.
    overlay->onContinue();
    EXPECT_DOUBLE_EQ(engine::data::toNumber(Save::get()["mainMode"]["points"]), 160);
    host.step();
    EXPECT_EQ(host.screen(), menu);

    const Record onDisk = mainModeOnDisk();
    EXPECT_DOUBLE_EQ(engine::data::toNumber(onDisk["points"]), 160);
    EXPECT_FALSE(onDisk.contains("unsaved"));
}

TEST_F(GameOverTest, TheBestResultsAreKeptAndACompletedRunStaysCompleted) {
    // A lost run below the best score: the points grow, the best score stays, the best stage rises.
    Record m = finishRun(3, 0.25, 120, false);
    // 120 × 1.25 = 150 is added to the seeded 10; stage 3 beats the stored 2, but score 120 stays
    // below 500.
    EXPECT_DOUBLE_EQ(engine::data::toNumber(m["points"]), 160);
    EXPECT_EQ(m["bestScore"], 500);
    EXPECT_EQ(m["bestStage"], 3);
    EXPECT_EQ(m["complete"], false);

    // A completed run with a new best score; the best score is the score before the bonus.
    m = finishRun(2, 1.0, 700, true);
    // 700 × 2 = 1400 is added. The best score becomes the raw 700, and stage 2 does not lower the
    // best stage of 3.
    EXPECT_DOUBLE_EQ(engine::data::toNumber(m["points"]), 160 + 1400);
    EXPECT_EQ(m["bestScore"], 700);
    EXPECT_EQ(m["bestStage"], 3);
    EXPECT_EQ(m["complete"], true);

    // A later lost run does not clear it.
    m = finishRun(1, 0, 5, false);
    EXPECT_EQ(m["complete"], true);
    // With no bonus, 5 is added to 1560.
    EXPECT_DOUBLE_EQ(engine::data::toNumber(m["points"]), 1565);
}

TEST_F(GameOverTest, OtherEventsAndOtherButtonsLeaveTheOverlayOpen) {
    const auto overlay = open(3, 0, 120, false);
    // Covers an empty parameter list, "continue" in a position other than first, a different event
    // name, and a different letter case.
    overlay->getEvent("click_button", nullptr, nlohmann::json(), {});
    overlay->getEvent("click_button", nullptr, nlohmann::json(), {"settings", "continue"});
    overlay->getEvent("hover_button", nullptr, nlohmann::json(), {"continue"});
    overlay->onClickButton({"Continue"});
    host.step();
    EXPECT_EQ(host.screen(), play);
    EXPECT_EQ(play->overlay(), overlay);
    EXPECT_FALSE(overlay->continued());
    // Points on disk are still the seeded 10, so nothing was saved.
    EXPECT_DOUBLE_EQ(engine::data::toNumber(mainModeOnDisk()["points"]), 10);
}

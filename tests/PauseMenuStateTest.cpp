/*
 * Tests the pause overlay over RunStandIn, which pauses all sound and opens the overlay with a
 * callback that counts a resume and resumes the sound. SetUp starts the run, lets one frame pass
 * and pauses, so every test begins with menu open over the run. openPause can be called again for
 * a later pause. Continue, settings, exit and unknown input are followed through the run's update
 * and resume counters, its looped laser, the music and the save bytes.
 */
#include "MenuFixture.hpp"
#include "RunStandIn.hpp"

#include "MainMenuState.hpp"
#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"

#include "engine/Screen.hpp"
#include "engine/Sound.hpp"
#include "engine/SoundSystem.hpp"

using brakmor::PauseMenuState;

namespace {

using RunScreen = menutest::RunStandIn;

class PauseMenuTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        host.start(run);
        step();
        openPause();
    }
    void openPause() {
        run->pause();
        step();
        menu = std::dynamic_pointer_cast<PauseMenuState>(run->overlay());
        ASSERT_NE(menu, nullptr);
    }
    void press(const char* param) { click(*buttonWithParam(menu->layout(), param)); }

    std::shared_ptr<RunScreen> run = std::make_shared<RunScreen>();
    std::shared_ptr<PauseMenuState> menu;
};

} // namespace

TEST_F(PauseMenuTest, ContinueClosesTheOverlayAndResumesTheRunOncePerPause) {
    EXPECT_EQ(menu->backgroundColour, 0x88000000u);
    EXPECT_TRUE(run->laser->paused());
    // The update count taken under the overlay must stay the same ten frames later, which shows
    // the screen under an open overlay is not updated.
    const int frozen = run->updates;
    step(10);
    EXPECT_EQ(run->updates, frozen) << "the run stands still under the overlay";

    press("continue");
    EXPECT_EQ(run->overlay(), nullptr);
    EXPECT_EQ(run->resumes, 1);
    EXPECT_TRUE(run->laser->playing());
    step(5);
    EXPECT_GT(run->updates, frozen);

    // A second pause builds a new overlay. Its continue must bring resumes to exactly 2, so the
    // first overlay's callback did not fire again.
    openPause();
    press("continue");
    step(5);
    EXPECT_EQ(run->resumes, 2) << "each pause resumes once, through its own overlay";
}

TEST_F(PauseMenuTest, SettingsOpensOverThePauseAndBackReturnsToIt) {
    const int frozen = run->updates;
    press("settings");
    auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(menu->overlay());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->backgroundColour, 0x88000000u);
    step(10);
    // Back closes only the settings overlay; the pause overlay stays open, the run stays frozen
    // and no resume is counted.
    click(*settings->find<engine::ui::Widget>("btn-back"));
    EXPECT_EQ(menu->overlay(), nullptr);
    EXPECT_EQ(run->overlay(), menu) << "the pause overlay is still open";
    step(10);
    EXPECT_EQ(run->updates, frozen) << "and the run still frozen";
    EXPECT_EQ(run->resumes, 0);
}

TEST_F(PauseMenuTest, ExitLeavesForTheMainMenuWithNothingPausedAndNothingSaved) {
    const std::string before = saveBytes();
    // The run's music is held from before exit, so it can be checked as not paused after the menu
    // music has replaced it.
    auto music = host.globals().sound->music();
    press("exit");
    auto mainMenu = stepUntilScreen<brakmor::MainMenuState>();
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(run->resumes, 0) << "the run is left, not resumed";
    EXPECT_FALSE(run->laser->paused()) << "no sound of the run stays paused";
    EXPECT_FALSE(run->laser->playing());
    EXPECT_FALSE(music->paused());
    EXPECT_EQ(host.globals().sound->music()->id(), "assets/music/menu.ogg");
    EXPECT_TRUE(host.globals().sound->music()->playing());

    // A later pause and resume brings back nothing of the old run.
    host.globals().sound->pause();
    host.globals().sound->resume();
    EXPECT_FALSE(run->laser->playing());
    EXPECT_EQ(saveBytes(), before) << "leaving forfeits the run: nothing is saved";
}

TEST_F(PauseMenuTest, OtherParamsDoNothing) {
    // An empty parameter list, an unknown parameter and a tooltip event must leave the pause
    // overlay open with nothing over it.
    menu->onClickButton({});
    menu->onClickButton({"bogus"});
    menu->getEvent("tooltip", nullptr, nullptr, {"exit"});
    step(20);
    EXPECT_EQ(run->overlay(), menu);
    EXPECT_EQ(menu->overlay(), nullptr);
    EXPECT_FALSE(host.inTransition());
}
